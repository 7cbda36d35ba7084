#pragma once
// The user's idle time, as one way of the machine measures it (the X screen-saver extension, a
// compositor's idle protocol, a desktop's own idle monitor), and the machine's own blanking,
// which the saver service keeps off while it is in charge.
#include <cstdint>
#include <optional>

namespace host {

class IdleTime {
public:
    virtual ~IdleTime() = default;

    // False when the idle time cannot be measured at all.
    virtual bool Usable() const = 0;
    // Milliseconds since the user's last input; nullopt when it cannot be asked now.
    virtual std::optional<std::uint64_t> IdleMs() = 0;
    // True keeps the machine's own blanking off; false gives its settings back.
    virtual void HoldOwnBlanking(bool hold) = 0;
};

} // namespace host
