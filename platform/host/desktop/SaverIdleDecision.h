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
    // A "don't blank" request holds now; `inhibitEndUnheard`: one of those holding tells no one
    // when it ends, so the service looks again.
    bool inhibited = false;
    bool inhibitEndUnheard = false;
    // Since the last request ended; nullopt when none has ended yet.
    std::optional<std::uint64_t> sinceInhibitEndMs;
};

struct SaverIdleVerdict {
    bool start = false;
    // When to look again; nullopt: not before the switch or the delay change.
    std::optional<std::uint64_t> wakeInMs;

    bool operator==(const SaverIdleVerdict&) const = default;
};

class SaverIdleDecision {
public:
    // How often a request that tells no one of its end is looked at again while it holds.
    static constexpr std::uint64_t kUnheardEndLookMs = 5000;

    static SaverIdleVerdict Decide(const SaverIdleState& state);
};

} // namespace host
