#pragma once
// The host's sound: its wave devices.
#include "platform/win/WinTypes.h"

namespace host {

class Sound {
public:
    virtual ~Sound() = default;

    virtual win::UINT WaveOutDeviceCount() = 0;

    // The installed host's.
    static Sound& Current();
};

} // namespace host
