#pragma once
// An idle time measured one way (a desktop's monitor, a compositor's protocol) while the X
// server's own blanking is held through the X extension, as when the extension measures: the
// server (Xorg under a desktop, or XWayland) must not blank on its own while the service is in
// charge, and the X suspend of video players is read from that hold.
#include "platform/host/IdleTime.h"

#include <memory>

namespace host {

class BlankingHeldIdleTime : public IdleTime {
public:
    BlankingHeldIdleTime(std::unique_ptr<IdleTime> measure, std::unique_ptr<IdleTime> blanking);

    bool Usable() const override;
    void Watch(std::uint64_t delayMs, std::function<void()> changed) override;
    std::optional<std::uint64_t> IdleMs() override;
    // Both ways' own blanking; the X server's only where it is reached.
    void HoldOwnBlanking(bool hold) override;
    const char* Name() const override;

private:
    std::unique_ptr<IdleTime> m_measure;
    std::unique_ptr<IdleTime> m_blanking;
};

} // namespace host
