/*
 * Runs a dbus-daemon as the leader of a new process group and ends that whole group with the
 * object. The daemon's pid doubles as the group id that Start passes on and Stop signals. The
 * constructor waits for the socket file to appear, so Ready should be checked before the address
 * is used. Stop sets the group to -1, after which Start returns -1 and a second Stop does nothing.
 */
#include "tests/app/SessionBus.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

namespace apptest {

using testsupport::Eventually;

SessionBus::SessionBus(const std::filesystem::path& folder, const std::vector<std::string>& environment,
                       const std::filesystem::path& log)
    : m_address("unix:path=" + (folder / "bus").string())
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const auto daemon = testsupport::FindProgram("dbus-daemon");
    m_group = daemon ? testsupport::SpawnIntoGroup(*daemon, {"--session", "--nofork", "--nopidfile", "--address=" + m_address},
                                                   environment, log, 0)
                     : -1;
    m_ready = m_group > 0 && Eventually([&] { return std::filesystem::exists(folder / "bus"); });
}

SessionBus::~SessionBus() { Stop(); }

pid_t SessionBus::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::vector<std::string>& environment, const std::filesystem::path& log)
{
    return m_group > 0 ? testsupport::SpawnIntoGroup(program, args, environment, log, m_group) : -1;
}

bool SessionBus::GroupAlive() const { return m_group > 0 && kill(-m_group, 0) == 0; }

void SessionBus::Stop(std::chrono::milliseconds grace)
{
    if (m_group <= 0)
        return;
    kill(-m_group, SIGTERM);
    // Members end and are reaped one by one; those orphaned come to this process to be reaped.
    const auto reaped = [this] {
        pid_t pid = 0;
        while ((pid = waitpid(-m_group, nullptr, WNOHANG)) > 0) {
        }
        // ECHILD says only that this process has no child left in the group; GroupAlive also
        // covers members whose own parent is still running.
        return pid < 0 && errno == ECHILD && !GroupAlive();
    };
    if (!Eventually(reaped, grace)) {
        kill(-m_group, SIGKILL);
        while (waitpid(-m_group, nullptr, 0) > 0) {
        }
    }
    m_group = -1;
    m_ready = false;
}

} // namespace apptest
