#pragma once
// Asks the desktop's sound server (PulseAudio, or PipeWire's Pulse service) how many sinks it has,
// giving up after a fixed budget so that a missing or stuck server never holds up start-up.
#include "platform/win/WinTypes.h"

#include <chrono>

namespace host {

class PulseProbe {
public:
    static constexpr std::chrono::milliseconds kDefaultBudget{200};

    struct SinkCount {
        win::UINT sinks = 0;
        // Why no server answered; nullptr when one did.
        const char* failure = nullptr;
    };

    // The number of sinks, or 0 when no server answers within the budget (connect and query together).
    static SinkCount CountSinks(std::chrono::milliseconds budget = kDefaultBudget);
};

} // namespace host
