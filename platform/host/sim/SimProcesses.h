#pragma once
// The simulated machine's processes: starts and desktop entries are recorded and succeed with
// made-up process ids unless refused; the instances and the request to end are scripted.
#include "platform/host/Processes.h"

#include <cerrno>
#include <map>
#include <set>

namespace host {

struct RecordedStart {
    std::vector<std::string> argv;
    std::filesystem::path directory;
    std::filesystem::path module;
    StartSetting setting;
};

struct RecordedEntryLaunch {
    std::filesystem::path entry;
    std::vector<std::string> arguments;
};

class SimProcesses : public Processes {
public:
    // Recorded in Starts; a made-up process id from 1000 on.
    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                     const std::filesystem::path& module, const StartSetting& setting = {}) override;
    // Kept until EndProcess; at once for a process that ended or was never started.
    void OnProcessEnd(int pid, std::function<void()> ended) override;
    // Recorded in EntryLaunches.
    bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) override;
    // Called by RequestEnd.
    void OnEndRequest(std::function<void()> handler) override;
    // 0x1000.
    win::HINSTANCE CurrentInstance() override;
    // 0, the first copy, until SetPreviousInstance.
    win::HINSTANCE PreviousInstance() override;

    // Starts fail with the given errno while refused.
    void RefuseStarts(bool refuse, int error = EAGAIN);
    const std::vector<RecordedStart>& Starts() const { return m_starts; }
    const std::vector<RecordedEntryLaunch>& EntryLaunches() const { return m_entryLaunches; }
    void SetPreviousInstance(win::HINSTANCE instance);
    // The started process ends: the handlers waiting for it are called.
    void EndProcess(int pid);
    // The machine asks the program to end, as a session's end or SIGTERM would; false when the
    // program listens for no such request.
    bool RequestEnd();

private:
    win::HINSTANCE m_instance = 0x1000;
    win::HINSTANCE m_previousInstance = 0;
    bool m_refuseStarts = false;
    int m_startError = 0;
    int m_nextPid = 1000;
    std::vector<RecordedStart> m_starts;
    std::vector<RecordedEntryLaunch> m_entryLaunches;
    std::set<int> m_running;
    std::multimap<int, std::function<void()>> m_endHandlers;
    std::function<void()> m_endRequest;
};

} // namespace host
