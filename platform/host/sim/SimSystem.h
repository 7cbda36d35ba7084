#pragma once
// The simulated machine's version, screen and clocks, all scripted; time stands still unless a
// test moves it.
#include "platform/host/Machine.h"

namespace host {

class SimSystem : public Machine {
public:
    win::DWORD Version() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    win::SYSTEMTIME LocalTime() override;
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
