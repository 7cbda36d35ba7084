/*
 * Creates a private runtime folder and, when it goes, ends the servers still listening on sockets
 * directly inside it. The destructor asks ServerPid who is behind each socket and passes that pid
 * to Stop, which waits for the process to go and kills it after the timeout.
 */
#include "tests/support/RuntimeFolder.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testsupport {

namespace {

constexpr std::chrono::milliseconds kStopTimeout{10000};

// Asks the process to end and waits for it; it is not this process's child, so a pidfd
// tells when it has gone.
void Stop(pid_t pid)
{
    // Opened before the signal, so that the end of the process cannot be missed.
    const int pidFd = int(syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0)
        return;
    kill(pid, SIGTERM);
    pollfd ended{pidFd, POLLIN, 0};
    if (poll(&ended, 1, int(kStopTimeout.count())) <= 0)
        kill(pid, SIGKILL);
    close(pidFd);
}

} // namespace

RuntimeFolder::RuntimeFolder(std::filesystem::path path) : m_path(std::move(path))
{
    std::filesystem::create_directories(m_path);
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all);
}

RuntimeFolder::~RuntimeFolder()
{
    // With the error code a folder that is already gone gives an empty loop instead of an
    // exception from the destructor. Sockets served by the test process itself are passed over, or
    // it would end itself.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_path, ec))
        if (entry.is_socket(ec))
            if (const auto pid = ServerPid(entry.path()); pid && *pid != getpid())
                Stop(*pid);
}

std::optional<pid_t> ServerPid(const std::filesystem::path& socket)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and its last byte is left alone, so the path stays terminated.
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    std::optional<pid_t> pid;
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    // For a connected client SO_PEERCRED names the process that called listen; a stale socket file
    // refuses the connection and gives nullopt.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0)
        pid = credentials.pid;
    ::close(fd);
    return pid;
}

} // namespace testsupport
