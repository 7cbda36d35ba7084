/*
 * Plays the part of process control without starting anything: a start is logged, then either gets
 * the next number as its id or fails with the scripted errno. An id counts as running from
 * StartProcess until EndProcess, and that set decides whether an end handler waits or runs at
 * once.
 */
#include "platform/host/sim/SimProcesses.h"

namespace host {

int SimProcesses::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                               const std::filesystem::path& module, const StartSetting& setting)
{
    m_starts.push_back({argv, directory, module, setting});
    if (!m_refuseStarts) {
        m_running.insert(m_nextPid);
        // A refused start uses up no id: the first success returns 1000 and the next 1001,
        // whatever was refused between.
        return m_nextPid++;
    }
    errno = m_startError;
    return 0;
}

bool SimProcesses::LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    m_entryLaunches.push_back({entry, arguments});
    if (!m_refuseStarts)
        return true;
    errno = m_startError;
    return false;
}

void SimProcesses::OnProcessEnd(int pid, std::function<void()> ended)
{
    if (m_running.contains(pid))
        m_endHandlers.emplace(pid, std::move(ended));
    else
        ended();
}

void SimProcesses::EndProcess(int pid)
{
    // The id leaves the running set before the handlers run, so a handler that calls OnProcessEnd
    // for it is answered at once.
    m_running.erase(pid);
    auto [first, last] = m_endHandlers.equal_range(pid);
    // Taken out of the map before the first call, so a handler may itself end a process without
    // disturbing this loop.
    std::vector<std::function<void()>> handlers;
    for (auto it = first; it != last; ++it)
        handlers.push_back(std::move(it->second));
    m_endHandlers.erase(first, last);
    for (const auto& handler : handlers)
        handler();
}

void SimProcesses::OnEndRequest(std::function<void()> handler) { m_endRequest = std::move(handler); }

win::HINSTANCE SimProcesses::CurrentInstance() { return m_instance; }

win::HINSTANCE SimProcesses::PreviousInstance() { return m_previousInstance; }

void SimProcesses::RefuseStarts(bool refuse, int error)
{
    m_refuseStarts = refuse;
    m_startError = error;
}

void SimProcesses::SetPreviousInstance(win::HINSTANCE instance) { m_previousInstance = instance; }

bool SimProcesses::RequestEnd()
{
    if (!m_endRequest)
        return false;
    m_endRequest();
    return true;
}

} // namespace host
