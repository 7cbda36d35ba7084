/*
 * Answers DDE requests from local-socket clients in a single poll loop. Listen claims the socket
 * path and creates the descriptors Run needs, so it has to succeed first; without a listening
 * socket Run returns at once. Received bytes go through a connection's frame decoder, Serve hands
 * a request to the handler and puts the encoded reply in the connection's output, and WriteTo
 * sends as much as the socket takes. An unsent reply holds back both reading and further requests
 * of that connection. Connection has no destructor that closes its descriptor, so code that
 * removes one closes it first.
 */
#include "platform/vcl/DdeServer.h"

#include "platform/vcl/DdeChannel.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vcl {

namespace {

// Room for every client of a busy desktop to wait while the server is between polls.
constexpr int kBacklog = 128;

int MillisecondsUntil(DdeServer::Clock::time_point deadline, DdeServer::Clock::time_point now)
{
    // Rounded up, so 0.2 ms left waits 1 ms instead of making poll return at once, over and over,
    // until the deadline. A deadline already past gives 0, and the cap of one day keeps the value
    // within poll's int.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return int(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

} // namespace

DdeServer::DdeServer(std::string service, std::string topic, Handler handler,
                     std::chrono::milliseconds connectionIdleLimit)
    : m_service(std::move(service)), m_topic(std::move(topic)), m_handler(std::move(handler)),
      m_connectionIdleLimit(connectionIdleLimit)
{
}

DdeServer::~DdeServer()
{
    CloseAll();
    if (m_listenFd >= 0) {
        // The lock is still held, so the socket at the path is this server's own.
        ::unlink(m_socketPath.c_str());
        ::close(m_listenFd);
    }
    // The lock goes after the unlink: once it is free another server may bind the same path, and a
    // later unlink would remove that server's socket.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

DdeServer::ListenResult DdeServer::Listen()
{
    const auto path = ddewire::SocketPath(m_service, m_topic);
    if (!path)
        return ListenResult::Failed;
    m_socketPath = *path;

    // A server that answers ends the attempt before the lock file is opened; the other results,
    // Busy included, leave the decision to the lock below.
    DdeChannel probe;
    if (probe.Connect(m_socketPath) == DdeChannel::ConnectResult::Connected)
        return ListenResult::AlreadyRunning;

    auto lockPath = m_socketPath;
    lockPath.replace_extension(".lock");
    // The kernel drops the lock when the last copy of the descriptor closes, also when the process
    // dies, so a leftover lock file blocks nobody. The file is not removed afterwards: a server
    // could otherwise lock a new file while another still holds the old one.
    m_lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0)
        return ListenResult::Failed;
    int locked;
    do
        locked = ::flock(m_lockFd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return errno == EWOULDBLOCK ? ListenResult::AlreadyRunning : ListenResult::Failed;

    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        return ListenResult::Failed;

    // A socket left by a server that died is in the way of bind; with the lock held it is stale.
    ::unlink(m_socketPath.c_str());
    sockaddr_un address;
    m_listenFd = ddewire::OpenSocket(m_socketPath, address);
    if (m_listenFd < 0)
        return ListenResult::Failed;
    if (::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listenFd, kBacklog) != 0) {
        ::close(m_listenFd);
        // With -1 here Run returns at once and the destructor leaves the path alone.
        m_listenFd = -1;
        return ListenResult::Failed;
    }
    return ListenResult::Listening;
}

void DdeServer::Stop()
{
    if (m_wakeFd < 0)
        return;
    // The counter is not read back in this class, so the descriptor stays readable: a Stop that
    // comes before Run's first poll is not lost.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof(one));
}

void DdeServer::CloseAll()
{
    for (auto& connection : m_connections)
        ::close(connection.fd);
    m_connections.clear();
}

bool DdeServer::EvictIdlest()
{
    auto idlest = m_connections.end();
    // A connection qualifies only with no partial request and no unsent reply; on equal times the
    // one earlier in the list goes.
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        if (it->decoder.Pending() == 0 && it->output.empty()
            && (idlest == m_connections.end() || it->lastProgress < idlest->lastProgress))
            idlest = it;
    if (idlest == m_connections.end())
        return false;
    ::close(idlest->fd);
    m_connections.erase(idlest);
    return true;
}

void DdeServer::AcceptAll(Clock::time_point now)
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: all taken; anything else: try again at the next wake-up
        }
        // Idle connections must not lock out a client that has something to ask.
        if (m_connections.size() >= kMaxConnections && !EvictIdlest()) {
            ::close(fd);
            continue;
        }
        Connection connection;
        connection.fd = fd;
        connection.lastProgress = now;
        m_connections.push_back(std::move(connection));
    }
}

bool DdeServer::ReadFrom(Connection& connection, Clock::time_point now)
{
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::recv(connection.fd, chunk, sizeof(chunk), 0);
        if (got == 0) {
            connection.peerDone = true;
            return true;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        connection.lastProgress = now;
        // One chunk per poll round: whatever is left keeps the socket readable for the next, so a
        // busy client cannot hold up the others.
        return connection.decoder.Feed(std::string_view(chunk, std::size_t(got)));
    }
}

bool DdeServer::Serve(Connection& connection, Clock::time_point now)
{
    // Stops as soon as a reply is only partly sent. The remaining requests wait in the decoder,
    // and Run calls this again once the output has drained.
    while (connection.output.empty()) {
        auto frame = connection.decoder.Next();
        if (!frame)
            return !connection.decoder.Bad();
        if (frame->kind != ddewire::FrameKind::Request)
            return false;
        m_lastRequest = now;
        const auto reply = m_handler(frame->payload);
        if (reply && reply->size() <= ddewire::kMaxReply)
            connection.output = ddewire::EncodeFrame(ddewire::FrameKind::Data, *reply);
        else
            connection.output = ddewire::EncodeFrame(ddewire::FrameKind::NoData, {});
        if (!WriteTo(connection, now))
            return false;
    }
    return true;
}

bool DdeServer::WriteTo(Connection& connection, Clock::time_point now)
{
    while (!connection.output.empty()) {
        // MSG_NOSIGNAL turns a write to a client that has gone into an EPIPE error, where SIGPIPE
        // would by default end the process.
        const ssize_t sent = ::send(connection.fd, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        connection.output.erase(0, std::size_t(sent));
        connection.lastProgress = now;
    }
    return true;
}

void DdeServer::Run(std::chrono::milliseconds idleTimeout, int stopFd)
{
    if (m_listenFd < 0)
        return;
    m_lastRequest = Clock::now();
    std::vector<pollfd> fds;
    for (;;) {
        auto now = Clock::now();
        if (now - m_lastRequest >= idleTimeout)
            return;
        auto wake = m_lastRequest + idleTimeout;
        // Connections start at index 3, in the order of m_connections; the loop below relies on
        // that. poll skips a stopFd of -1.
        fds.assign({{m_listenFd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}, {stopFd, POLLIN, 0}});
        for (const auto& connection : m_connections) {
            wake = std::min(wake, connection.lastProgress + m_connectionIdleLimit);
            const short events = short((WantsInput(connection) ? POLLIN : 0) | (connection.output.empty() ? 0 : POLLOUT));
            fds.push_back({connection.fd, events, 0});
        }
        const int ready = ::poll(fds.data(), nfds_t(fds.size()), MillisecondsUntil(wake, now));
        if (ready < 0 && errno != EINTR)
            return;
        if ((fds[1].revents | fds[2].revents) & (POLLIN | POLLHUP | POLLERR))
            return;

        now = Clock::now();
        // Connections first, by their index in fds, before accepting adds to them.
        for (std::size_t i = 0; ready > 0 && i < m_connections.size(); ++i) {
            auto& connection = m_connections[i];
            const short events = fds[3 + i].revents;
            if (WantsInput(connection) && (events & (POLLIN | POLLHUP | POLLERR)) && !ReadFrom(connection, now))
                connection.failed = true;
            // Writing and serving run even without new input: requests buffered behind an unsent
            // reply cause no POLLIN, so they are answered only because a drained output leads on
            // into Serve.
            if (!connection.failed && !WriteTo(connection, now))
                connection.failed = true;
            if (!connection.failed && !Serve(connection, now))
                connection.failed = true;
            if (events & POLLERR)
                connection.failed = true;
        }
        if (ready > 0 && (fds[0].revents & POLLIN))
            AcceptAll(now);

        const auto limit = m_connectionIdleLimit;
        // The predicate runs once for each connection, so each descriptor is closed once.
        std::erase_if(m_connections, [now, limit](Connection& connection) {
            // A client that has sent all it will still gets the replies it is owed.
            const bool done = connection.peerDone && connection.output.empty();
            if (connection.failed || done || now - connection.lastProgress >= limit) {
                ::close(connection.fd);
                return true;
            }
            return false;
        });
    }
}

} // namespace vcl
