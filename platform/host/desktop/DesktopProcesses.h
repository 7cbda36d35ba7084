#pragma once
// The desktop host's processes: this program's instance and the single-instance lock, programs
// started with posix_spawn (never a shell), desktop entries through GIO, and the signals that
// ask this program to end.
#include "platform/host/Processes.h"
#include "platform/host/desktop/ActiveWindowWatch.h"

#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace host {

class InstanceLock;
class TerminationWatch;

class DesktopProcesses : public Processes {
public:
    DesktopProcesses();
    ~DesktopProcesses() override;

    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                     const std::filesystem::path& module) override;
    // Through GIO, which reads the entry and spawns its program.
    bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) override;
    // SIGTERM, SIGINT and SIGHUP, heard through a self-pipe that the Qt event loop watches.
    void OnEndRequest(std::function<void()> handler) override;
    win::HINSTANCE CurrentInstance() override;
    // Decided by the instance lock of this user and display.
    win::HINSTANCE PreviousInstance() override;

    // Started programs still running: pid -> the program path it was started as.
    const StartedPrograms& Started() const { return m_startedPrograms; }

private:
    StartedPrograms m_startedPrograms;
    std::vector<pid_t> m_children;
    std::unique_ptr<InstanceLock> m_instanceLock;
    std::unique_ptr<TerminationWatch> m_termination;
    std::optional<win::HINSTANCE> m_previousInstance;
};

} // namespace host
