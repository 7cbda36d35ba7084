#pragma once
// The host's machine and its clocks: what GetVersion, GetSystemMetrics, GetLocalTime and
// GetTickCount answer.
#include "platform/types/WinTypes.h"

namespace host {

class Machine {
public:
    virtual ~Machine() = default;

    // GetVersion's value: major version in the low byte, minor in the next (3.10 is 0x0A03).
    virtual win::DWORD Version() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual win::SYSTEMTIME LocalTime() = 0;
    // Milliseconds since the machine started, wrapping at 2^32.
    virtual win::DWORD TickCount() = 0;
};

} // namespace host
