#include "platform/host/desktop/BlankingHeldIdleTime.h"

namespace host {

BlankingHeldIdleTime::BlankingHeldIdleTime(std::unique_ptr<IdleTime> measure, std::unique_ptr<IdleTime> blanking)
    : m_measure(std::move(measure)), m_blanking(std::move(blanking))
{
}

bool BlankingHeldIdleTime::Usable() const { return m_measure->Usable(); }

void BlankingHeldIdleTime::Watch(std::uint64_t delayMs, std::function<void()> changed)
{
    m_measure->Watch(delayMs, std::move(changed));
}

std::optional<std::uint64_t> BlankingHeldIdleTime::IdleMs() { return m_measure->IdleMs(); }

void BlankingHeldIdleTime::HoldOwnBlanking(bool hold)
{
    m_measure->HoldOwnBlanking(hold);
    if (m_blanking->Usable())
        m_blanking->HoldOwnBlanking(hold);
}

const char* BlankingHeldIdleTime::Name() const { return m_measure->Name(); }

} // namespace host
