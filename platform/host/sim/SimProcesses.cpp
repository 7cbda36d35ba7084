#include "platform/host/sim/SimProcesses.h"

namespace host {

int SimProcesses::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                               const std::filesystem::path& module)
{
    m_starts.push_back({argv, directory, module});
    if (!m_refuseStarts)
        return m_nextPid++;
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
