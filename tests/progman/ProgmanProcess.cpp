#include "tests/progman/ProgmanProcess.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace progmantest {

namespace {

constexpr std::chrono::seconds kRunTimeout{30};

pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> argv{ProgmanPath().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, pointers[0], actions, nullptr, pointers.data(), environ) != 0)
        return -1;
    return pid;
}

int SocketTo(const std::filesystem::path& socket)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::filesystem::path ProgmanPath()
{
    const char* bin = std::getenv("TESSALY_TEST_BIN");
    return std::filesystem::path(bin ? bin : ".") / "progman";
}

Finished RunProgman(const std::vector<std::string>& args)
{
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const pid_t pid = Spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    Finished finished;
    if (pid < 0) {
        ::close(out[0]);
        ::close(err[0]);
        return finished;
    }
    Process process(pid);
    // Both pipes are drained together, so a full one never stalls the program.
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (::poll(fds, 2, 1000) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char chunk[4096];
            const ssize_t got = ::read(fds[i].fd, chunk, sizeof(chunk));
            if (got > 0) {
                texts[i]->append(chunk, std::size_t(got));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& entry : fds)
        if (entry.fd >= 0)
            ::close(entry.fd);
    finished.exitCode = process.WaitExit(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             deadline - std::chrono::steady_clock::now()))
                            .value_or(-1);
    return finished;
}

Process::Process(pid_t pid) : m_pid(pid), m_pidFd(int(::syscall(SYS_pidfd_open, pid, 0))) {}

Process::Process(Process&& other) noexcept : m_pid(other.m_pid), m_pidFd(other.m_pidFd), m_reaped(other.m_reaped)
{
    other.m_pid = -1;
    other.m_pidFd = -1;
}

Process::~Process()
{
    if (m_pid > 0 && !m_reaped) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

std::optional<Process> Process::Start(const std::vector<std::string>& args)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const pid_t pid = Spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid < 0)
        return std::nullopt;
    return Process(pid);
}

std::optional<int> Process::WaitExit(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0 || m_reaped)
        return std::nullopt;
    pollfd entry{m_pidFd, POLLIN, 0};
    if (m_pidFd < 0 || ::poll(&entry, 1, int(std::max<long long>(timeout.count(), 0))) != 1)
        return std::nullopt;
    int status = 0;
    if (::waitpid(m_pid, &status, 0) != m_pid)
        return std::nullopt;
    m_reaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process::Terminate() const
{
    if (m_pid > 0 && !m_reaped)
        ::kill(m_pid, SIGTERM);
}

std::optional<pid_t> ServerPid(const std::filesystem::path& socket)
{
    const int fd = SocketTo(socket);
    if (fd < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    const bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0;
    ::close(fd);
    return known ? std::optional<pid_t>(credentials.pid) : std::nullopt;
}

bool Answers(const std::filesystem::path& socket, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const int fd = SocketTo(socket); fd >= 0) {
            ::close(fd);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace progmantest
