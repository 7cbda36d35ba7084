#pragma once
// An idle time made by a module of this program opened at run time, so that the client library
// it needs loads only when it is chosen; the module stays open while the idle time lives.
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <memory>

namespace host {

class ModuleIdleTime : public IdleTime {
public:
    // `module` is the module's file name, found beside this library; `entry` names its function
    // that makes the idle time (IdleTime* entry()).
    ModuleIdleTime(const char* module, const char* entry);
    ~ModuleIdleTime() override;

    // False as well when the module cannot be opened.
    bool Usable() const override;
    void Watch(std::uint64_t delayMs, std::function<void()> changed) override;
    std::optional<std::uint64_t> IdleMs() override;
    void HoldOwnBlanking(bool hold) override;
    const char* Name() const override;

private:
    SharedLibrary m_library;
    // Declared after the library, so it goes before the module's code does.
    std::unique_ptr<IdleTime> m_idle;
};

} // namespace host
