#include "platform/host/desktop/ModuleIdleTime.h"

#include "platform/LogCategories.h"

namespace host {

ModuleIdleTime::ModuleIdleTime(const char* module, const char* entry) : m_library(module)
{
    IdleTime* (*make)() = nullptr;
    if (!m_library.Resolve(entry, make)) {
        qCWarning(lcSession) << "the idle-time module cannot be loaded:" << m_library.Error().c_str();
        return;
    }
    m_idle.reset(make());
}

ModuleIdleTime::~ModuleIdleTime() = default;

bool ModuleIdleTime::Usable() const { return m_idle && m_idle->Usable(); }

void ModuleIdleTime::Watch(std::uint64_t delayMs, std::function<void()> changed)
{
    if (m_idle)
        m_idle->Watch(delayMs, std::move(changed));
}

std::optional<std::uint64_t> ModuleIdleTime::IdleMs() { return m_idle ? m_idle->IdleMs() : std::nullopt; }

void ModuleIdleTime::HoldOwnBlanking(bool hold)
{
    if (m_idle)
        m_idle->HoldOwnBlanking(hold);
}

const char* ModuleIdleTime::Name() const { return m_idle ? m_idle->Name() : "the idle-time module, which cannot be loaded"; }

} // namespace host
