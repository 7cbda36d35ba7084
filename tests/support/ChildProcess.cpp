#include "tests/platform/host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace hosttest {

namespace {

constexpr std::chrono::seconds kStopTimeout{10};

std::vector<char*> CStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& logFile, int inheritedFd)
{
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = environment;
    auto argvPointers = CStrings(argv);
    auto envPointers = CStrings(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The inherited descriptor must survive exec even if it was opened close-on-exec.
    if (inheritedFd >= 0)
        fcntl(inheritedFd, F_SETFD, fcntl(inheritedFd, F_GETFD) & ~FD_CLOEXEC);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(),
                                  envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return;
    m_pid = pid;
    // Without pidfds (old kernels) an early exit is only noticed by the timeout.
    m_pidFd = int(syscall(SYS_pidfd_open, pid, 0));
}

ChildProcess::~ChildProcess()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    if (m_pidFd >= 0) {
        pollfd exited{m_pidFd, POLLIN, 0};
        if (poll(&exited, 1, int(std::chrono::milliseconds(kStopTimeout).count())) <= 0)
            kill(m_pid, SIGKILL);
        close(m_pidFd);
    }
    waitpid(m_pid, nullptr, 0);
}

WaitResult ChildProcess::WaitReadable(int fd, std::chrono::milliseconds timeout) const
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_pidFd, POLLIN, 0}};
    const int count = poll(fds, m_pidFd >= 0 ? 2 : 1, int(timeout.count()));
    if (count <= 0)
        return WaitResult::TimedOut;
    if (fds[0].revents & (POLLIN | POLLHUP))
        return WaitResult::Ready;
    return WaitResult::Exited;
}

std::optional<std::filesystem::path> FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name))
{
    if (const char* old = std::getenv(m_name.c_str()))
        m_old = old;
    if (value)
        setenv(m_name.c_str(), value->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace hosttest
