#include "platform/host/desktop/ModuleIdleTime.h"

#include "platform/LogCategories.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace host {

namespace {

// The module's full path, beside the library this code is in: the dynamic loader's own search
// would depend on who calls it (a sanitizer's dlopen is called from the sanitizer's library).
std::string BesideThisLibrary(const char* module)
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&BesideThisLibrary), &info) || !info.dli_fname)
        return module;
    return (std::filesystem::path(info.dli_fname).parent_path() / module).string();
}

} // namespace

ModuleIdleTime::ModuleIdleTime(const char* module, const char* entry) : m_library(BesideThisLibrary(module).c_str())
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
