#include "platform/win/RunnerPrefix.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"
#include "platform/win/System.h"
#include "platform/win/WindowsRunner.h"

namespace win {

namespace {

// The runner's set-up, then the wait for its server, which writes the registry as it ends.
constexpr const char* kSetUpSteps[][2] = {{"wineboot", "--init"}, {"wineserver", "--wait"}};

} // namespace

bool RunnerPrefix::Prepare(std::function<void()> ended)
{
    if (m_preparing) {
        m_waiting.push_back(std::move(ended));
        return true;
    }
    const auto& ns = platform::PlatformContext::Current().Dos();
    const auto windows = ns.ToHost(dos::DosNamespace::WindowsDirectory());
    if (!WindowsRunner::Program() || !windows || WindowsRunner::Prepared(ns.Prefix()))
        return false;
    if (!WindowsRunner::ShareWindowsDirectory(ns.Prefix(), *windows) || !Run(0))
        return false;
    qCInfo(lcProcess) << "preparing the runner's prefix" << ns.Prefix().c_str();
    m_preparing = true;
    m_startedAt = GetTickCount();
    m_waiting.push_back(std::move(ended));
    return true;
}

bool RunnerPrefix::Run(std::size_t step)
{
    if (step >= std::size(kSetUpSteps))
        return false;
    const auto& ns = platform::PlatformContext::Current().Dos();
    const auto program = WindowsRunner::Program()->parent_path() / kSetUpSteps[step][0];
    auto& programs = platform::PlatformContext::Current().Host().Programs();
    const auto windows = ns.ToHost(dos::DosNamespace::WindowsDirectory()).value_or(ns.Prefix());
    const int pid = programs.StartProcess({program.string(), kSetUpSteps[step][1]}, windows, program,
                                          WindowsRunner::Setting(ns.Prefix()));
    if (pid <= 0)
        return false;
    programs.OnProcessEnd(pid, [this, step] {
        if (!Run(step + 1))
            Ended();
    });
    return true;
}

void RunnerPrefix::Ended()
{
    m_preparing = false;
    const auto& prefix = platform::PlatformContext::Current().Dos().Prefix();
    qCInfo(lcProcess) << "the runner's prefix" << (WindowsRunner::Prepared(prefix) ? "is ready" : "failed") << "after"
                      << GetTickCount() - m_startedAt << "ms";
    const std::vector<std::function<void()>> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& handler : waiting)
        handler();
}

} // namespace win
