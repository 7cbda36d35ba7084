#pragma once
// The desktop host's machine and clocks: Windows 3.10, the primary screen's size (through Qt, or
// Xlib when no Qt GUI application runs) and the system clocks.
#include "platform/host/Machine.h"

#include <optional>

namespace host {

class DesktopSystem : public Machine {
public:
    win::DWORD Version() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    // The local time, with the time zone looked up again once a minute.
    win::SYSTEMTIME LocalTime() override;
    win::DWORD TickCount() override;

private:
    // When the time zone was last looked up again (CLOCK_MONOTONIC seconds).
    std::optional<long> m_zoneCheckedAt;
};

} // namespace host
