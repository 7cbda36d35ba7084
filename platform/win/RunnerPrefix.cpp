/*
 * Runs a fixed chain of the runner's programs in the background, each started by the end of the
 * one before. Prepare picks the steps and starts the first, Run starts one step and hooks the next
 * to its end, and Ended restores the INI keys and calls everyone who waited. m_preparing guards
 * the chain: while it is set, m_steps stays as it is and further callers only join m_waiting.
 */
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
const std::vector<std::vector<std::string>> kSetUp = {{"wineboot", "--init"}, {"wineserver", "--wait"}};
// The warm-up: a server that stays an hour after its last program, and a program that starts
// the runner's services, which a saver's start would otherwise wait for.
const std::vector<std::vector<std::string>> kWarmUp = {{"wineserver", "--persistent=3600"},
                                                       {"wine", "cmd.exe", "/c", "exit"}};

} // namespace

// False means that `ended` is dropped and never called, so the caller has to go on by itself.
// Several callers during one preparation each get their call.
bool RunnerPrefix::Prepare(std::function<void()> ended)
{
    if (m_preparing) {
        m_waiting.push_back(std::move(ended));
        return true;
    }
    const auto& ns = platform::PlatformContext::Current().Dos();
    const auto windows = ns.ToHost(dos::DosNamespace::WindowsDirectory());
    const bool prepared = WindowsRunner::Prepared(ns.Prefix());
    if (!WindowsRunner::Program() || !windows || (prepared && m_warmed))
        return false;
    Steps steps = kWarmUp;
    if (!prepared) {
        if (!WindowsRunner::ShareWindowsDirectory(ns.Prefix(), *windows))
            return false;
        // The texts must be taken before the first step runs, since the set-up changes these
        // files.
        m_ini.Keep({"WIN.INI", "SYSTEM.INI", "CONTROL.INI"});
        // An unprepared prefix gets four steps, the set-up's two before the warm-up's two; a
        // prepared one gets the warm-up alone.
        steps.insert(steps.begin(), kSetUp.begin(), kSetUp.end());
    }
    m_steps = std::move(steps);
    if (!Run(0))
        return false;
    qCInfo(lcProcess) << (prepared ? "warming the runner on" : "preparing the runner's prefix") << ns.Prefix().c_str();
    m_preparing = true;
    m_warmed = true;
    m_startedAt = GetTickCount();
    m_waiting.push_back(std::move(ended));
    return true;
}

bool RunnerPrefix::Run(std::size_t step)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    std::vector<std::string> argv = m_steps[step];
    const auto program = WindowsRunner::Program()->parent_path() / argv[0];
    argv[0] = program.string();
    auto& programs = platform::PlatformContext::Current().Host().Programs();
    const auto windows = ns.ToHost(dos::DosNamespace::WindowsDirectory()).value_or(ns.Prefix());
    const int pid = programs.StartProcess(argv, windows, program, WindowsRunner::Setting(ns.Prefix()));
    if (pid <= 0)
        return false;
    // How the process ended is not looked at; a step that cannot start cuts the chain short but
    // still leads to Ended, so the waiting callers are called either way. The handler holds
    // `this`, which therefore has to outlive the chain.
    programs.OnProcessEnd(pid, [this, step] {
        if (step + 1 == m_steps.size() || !Run(step + 1))
            Ended();
    });
    return true;
}

void RunnerPrefix::Ended()
{
    // Cleared before the handlers run, so that one of them can call Prepare again and start a new
    // chain. The INI keys are back by then as well.
    m_preparing = false;
    m_ini.Restore();
    const auto& prefix = platform::PlatformContext::Current().Dos().Prefix();
    qCInfo(lcProcess) << "the runner's prefix" << (WindowsRunner::Prepared(prefix) ? "is ready and warm" : "failed")
                      << "after" << GetTickCount() - m_startedAt << "ms";
    // The list is moved out first, because a handler that calls Prepare may add to m_waiting
    // during the loop.
    const std::vector<std::function<void()>> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (const auto& handler : waiting)
        if (handler)
            handler();
}

} // namespace win
