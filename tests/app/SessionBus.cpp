#include "tests/app/SessionBus.h"

#include "tests/platform/host/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace apptest {

namespace {

using namespace std::chrono_literals;

// Spawns into the group (0: a new group led by the child) with stdout to outFd, or to log.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& log, pid_t group, int outFd = -1)
{
    std::vector<char*> args, env;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, group);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

SessionBus::SessionBus(const std::vector<std::string>& environment, const std::filesystem::path& log)
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return;
    m_group = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"},
                    environment, log, 0, out[1]);
    close(out[1]);
    if (m_group > 0)
        if (auto line = hosttest::ReadLine(out[0], 10s))
            m_address = *line;
    close(out[0]);
}

SessionBus::~SessionBus() { Stop(); }

pid_t SessionBus::Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                        const std::filesystem::path& log)
{
    return m_group > 0 ? Spawn(argv, environment, log, m_group) : -1;
}

bool SessionBus::GroupAlive() const { return m_group > 0 && kill(-m_group, 0) == 0; }

void SessionBus::Stop(std::chrono::milliseconds grace)
{
    if (m_group <= 0)
        return;
    kill(-m_group, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    // Members end and are reaped one by one; those orphaned come to this process to be reaped.
    for (;;) {
        const pid_t reaped = waitpid(-m_group, nullptr, WNOHANG);
        if (reaped < 0 && errno == ECHILD && !GroupAlive())
            break;
        if (reaped > 0)
            continue;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-m_group, SIGKILL);
            while (waitpid(-m_group, nullptr, 0) > 0) {
            }
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    m_group = -1;
    m_address.clear();
}

} // namespace apptest
