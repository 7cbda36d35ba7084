#pragma once
// The host's sound: its wave devices.
#include "platform/win/WinTypes.h"

namespace host {

class Sound {
public:
    virtual ~Sound() = default;
    // The installed host's.
    static Sound& Current();

    virtual win::UINT WaveOutDeviceCount() = 0;
};

} // namespace host
