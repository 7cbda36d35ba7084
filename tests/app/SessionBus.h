#pragma once
// A private D-Bus session bus for a test, and a process group for everything that hangs off it:
// the accessibility bus and its registry, which the session bus starts on demand, and any program
// the test starts into the group. Stopping it ends the whole group and reaps it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

class SessionBus {
public:
    // The bus listens in folder and runs what it starts in the environment given (their display,
    // their runtime folder). The test process becomes the reaper of the group's orphans, so that
    // none is left a zombie.
    SessionBus(const std::filesystem::path& folder, const std::vector<std::string>& environment,
               const std::filesystem::path& log);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Address() const { return m_address; }
    // Starts a program in the bus's process group; its output goes to log.
    pid_t Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::vector<std::string>& environment, const std::filesystem::path& log);
    // Whether any process of the group still runs.
    bool GroupAlive() const;
    // SIGTERM to the group, SIGKILL to what is left after the wait; every member reaped.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    pid_t m_group = -1;
    std::string m_address;
    bool m_ready = false;
};

} // namespace apptest
