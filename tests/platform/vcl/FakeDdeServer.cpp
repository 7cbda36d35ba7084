/*
 * Listens on a Unix socket and runs the test's behaviour for one accepted connection after
 * another, on a thread of its own. The constructor binds and listens before it starts that thread,
 * so a client can connect as soon as it returns. Waits for input go through WaitReadable, which
 * also watches the stop fd; the destructor signals that fd, joins the thread and closes the
 * descriptors. The free functions are building blocks for behaviours.
 */
#include "tests/platform/vcl/FakeDdeServer.h"

#include "platform/vcl/DdeFrameDecoder.h"

#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ddetest {

FakeDdeServer::FakeDdeServer(const std::filesystem::path& socketPath, Behaviour behaviour)
    : m_behaviour(std::move(behaviour))
{
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(socketPath.c_str());
    if (::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listenFd, 8) != 0) {
        ::close(m_listenFd);
        // Marks the server as not listening. No thread has been started then, which is why the
        // destructor asks joinable().
        m_listenFd = -1;
        return;
    }
    m_thread = std::thread([this] { Serve(); });
}

FakeDdeServer::~FakeDdeServer()
{
    // An eventfd takes writes of exactly 8 bytes. Nothing here reads the counter back, so the fd
    // stays readable for every later wait.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stopFd, &one, sizeof(one));
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    ::close(m_stopFd);
}

void FakeDdeServer::Serve()
{
    while (WaitReadable(m_listenFd, m_stopFd)) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Serve closes the fd once the behaviour returns, so a behaviour must not close it itself.
        // Further clients wait in the listen queue until then.
        m_behaviour(fd, m_stopFd, m_connections++);
        ::close(fd);
    }
}

bool WaitReadable(int fd, int stopFd)
{
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at first, so that stopping wins even when the other fd has data.
        if (fds[1].revents)
            return false;
        if (fds[0].revents)
            return true;
    }
}

std::optional<std::string> ReadRequest(int fd, int stopFd)
{
    vcl::DdeFrameDecoder decoder(vcl::ddewire::kMaxRequest);
    char chunk[4096];
    while (WaitReadable(fd, stopFd)) {
        const ssize_t got = ::recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0 || !decoder.Feed(std::string_view(chunk, std::size_t(got))))
            return std::nullopt;
        // Anything received after the first frame is lost with the local decoder, so this suits
        // clients that wait for each reply.
        if (auto frame = decoder.Next())
            return frame->payload;
    }
    return std::nullopt;
}

void SendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a peer that has already closed would end the whole test program by
        // SIGPIPE.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(std::size_t(sent));
    }
}

void WaitForCloseOrStop(int fd, int stopFd)
{
    char byte;
    // Input is read and thrown away, because unread bytes would keep the fd readable and hide the
    // close behind them.
    while (WaitReadable(fd, stopFd))
        if (::recv(fd, &byte, 1, 0) <= 0)
            return;
}

} // namespace ddetest
