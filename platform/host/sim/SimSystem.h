#pragma once
// The simulated machine's version, screen and clocks, all scripted; time stands still unless a
// test moves it.
#include "platform/host/Machine.h"

namespace host {

class SimSystem : public Machine {
public:
    // 3.10 until SetVersion.
    win::DWORD Version() override;
    // 640 by 480 until SetScreenSize.
    int ScreenWidth() override;
    int ScreenHeight() override;
    // Noon on 1 April 1993 until SetTime.
    win::SYSTEMTIME LocalTime() override;
    // 0 until SetTickCount.
    win::DWORD TickCount() override;

    void SetVersion(int major, int minor);
    void SetScreenSize(int width, int height);
    void SetTime(int hour, int minute, int second = 0);
    void SetTickCount(win::DWORD ms);

private:
    win::DWORD m_version = 0x0A03;
    int m_screenWidth = 640;
    int m_screenHeight = 480;
    win::SYSTEMTIME m_time{1993, 4, 1, 1, 12, 0, 0, 0};
    win::DWORD m_tickCount = 0;
};

} // namespace host
