#pragma once
// The desktop host's processes: this program's instance and the single-instance lock, programs
// started with posix_spawn (never a shell) and collected as soon as they end, desktop entries
// through GIO, and the signals that ask this program to end.
#include "platform/host/Processes.h"
#include "platform/host/desktop/ActiveWindowWatch.h"

#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>

class QSocketNotifier;

namespace host {

class InstanceLock;
class TerminationWatch;

class DesktopProcesses : public Processes {
public:
    DesktopProcesses();
    ~DesktopProcesses() override;

    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                     const std::filesystem::path& module, const StartSetting& setting = {}) override;
    // Called when the child is collected, which the event loop does as soon as it ends.
    void OnProcessEnd(int pid, std::function<void()> ended) override;
    // Through GIO, which reads the entry and spawns its program.
    bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) override;
    // SIGTERM, SIGINT and SIGHUP, heard through a self-pipe that the Qt event loop watches.
    void OnEndRequest(std::function<void()> handler) override;
    win::HINSTANCE CurrentInstance() override;
    // Decided by the instance lock of this user and display.
    win::HINSTANCE PreviousInstance() override;

    // Started programs still running: pid -> the program path it was started as.
    const StartedPrograms& Started() const { return m_startedPrograms; }
    // The process of the last start; 0 before the first.
    pid_t LastStarted() const { return m_lastStarted; }
    // Whether a program this role started still runs; one that has ended is collected now.
    bool StillRunning(pid_t child);

private:
    // A started child: its pidfd, which the event loop watches to collect it when it ends.
    struct Child {
        int pidfd = -1;
        std::unique_ptr<QSocketNotifier> ended;
        std::vector<std::function<void()>> endHandlers;
    };

    void Watch(pid_t child);
    // This program's environment with the setting's variables put in.
    static std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added);
    // Collects the child when it has ended; false while it runs.
    bool Collect(pid_t child);

    StartedPrograms m_startedPrograms;
    std::map<pid_t, Child> m_children;
    pid_t m_lastStarted = 0;
    std::unique_ptr<InstanceLock> m_instanceLock;
    std::unique_ptr<TerminationWatch> m_termination;
    std::optional<win::HINSTANCE> m_previousInstance;
};

} // namespace host
