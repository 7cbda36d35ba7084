#pragma once
// The user's idle time, as one way of the machine measures it (the X screen-saver extension, a
// compositor's idle protocol, a desktop's own idle monitor), and the machine's own blanking,
// which the saver service keeps off while it is in charge. Some ways answer a question at any
// time (the X extension); the others tell by themselves when the user has been idle for a time
// they were given, and when the user is back.
#include <cstdint>
#include <functional>
#include <optional>

namespace host {

class IdleTime {
public:
    virtual ~IdleTime() = default;

    // False when the idle time cannot be measured at all.
    virtual bool Usable() const = 0;
    // Watches for the user idle for `delayMs` (0 stops watching): a way that tells by itself
    // calls `changed` once they have been, and at their first input after that.
    virtual void Watch(std::uint64_t delayMs, std::function<void()> changed) = 0;
    // Milliseconds since the user's last input; nullopt when it cannot be asked now, or, for a
    // way that tells by itself, while the user has not been idle for the watched delay.
    virtual std::optional<std::uint64_t> IdleMs() = 0;
    // True keeps the machine's own blanking off; false gives its settings back.
    virtual void HoldOwnBlanking(bool hold) = 0;
    // What measures it, for the log.
    virtual const char* Name() const = 0;
};

} // namespace host
