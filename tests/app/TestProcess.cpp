/*
 * Starts child processes with their output sent to a log and collects their exit codes. Spawn does
 * the launching, and TestProcess keeps the pid it returns, -1 for a failed start. Wait polls and
 * stores the exit code once; the destructor reads that stored code to tell whether the child still
 * has to be killed and reaped.
 */
#include "tests/app/TestProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace apptest {

namespace {

// The strings as the null-ended array that exec takes.
std::vector<char*> CStrings(const std::vector<std::string>& strings)
{
    // The pointers refer into the given strings, which must stay alive and unchanged while the
    // array is in use.
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& log, std::optional<pid_t> group)
{
    // Appending lets several processes share one log without overwriting each other. The
    // descriptor itself closes on exec, while the copies made by dup2 stay open in the child.
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (output < 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    for (int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_adddup2(&actions, output, stream);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, *group);
    }
    std::vector<char*> args = CStrings(argv);
    std::vector<char*> env = CStrings(environment);
    pid_t pid = -1;
    // A failure comes back as an error number, so anything but 0 means that no child was started.
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(output);
    return pid;
}

TestProcess::TestProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         const std::filesystem::path& log)
    : m_pid(Spawn(argv, environment, log))
{
}

TestProcess::~TestProcess()
{
    // Without a stored exit code the child has not been reaped, so its pid cannot have passed to
    // another process.
    if (m_pid > 0 && !m_exit) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> TestProcess::Wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pid > 0 && !m_exit && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // A child ended by a signal reports 128 plus the signal's number, as shells do: SIGKILL,
        // 9, gives 137.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_exit;
}

} // namespace apptest
