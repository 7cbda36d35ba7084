#pragma once
// When the saver service starts the screen saver, and when it looks again: the whole decision,
// apart from the X server it is measured on.
#include <cstdint>
#include <optional>

namespace host {

struct SaverIdleState {
    bool active = false;          // the screen-saver switch
    std::uint32_t delaySeconds = 0;
    std::uint64_t idleMs = 0;     // since the user's last input, as the X server counts it
    // Since the service last started a saver; nullopt when it started none yet.
    std::optional<std::uint64_t> sinceStartMs;
    bool fullScreenFocused = false;
    // The saver the service started last has not ended (it may ignore input, or never end).
    bool saverRunning = false;
};

struct SaverIdleVerdict {
    bool start = false;
    // When to look again; nullopt: not before the switch or the delay change.
    std::optional<std::uint64_t> wakeInMs;

    bool operator==(const SaverIdleVerdict&) const = default;
};

class SaverIdleDecision {
public:
    static SaverIdleVerdict Decide(const SaverIdleState& state);
};

} // namespace host
