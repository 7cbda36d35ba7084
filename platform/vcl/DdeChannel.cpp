/*
 * Runs one request and one reply at a time over a non-blocking Unix socket. Connect must succeed
 * before Exchange, which sends a request frame and gathers received bytes in a decoder until a
 * whole reply frame is there. Sending and receiving are tried first, and WaitFor polls up to the
 * deadline only when the socket would block. A failed send or reply closes the channel, so the
 * caller has to connect again.
 */
#include "platform/vcl/DdeChannel.h"

#include "platform/LogCategories.h"
#include "platform/vcl/DdeFrameDecoder.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vcl {

DdeChannel::~DdeChannel()
{
    Close();
}

void DdeChannel::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // The -1 marks the channel as closed, so Close can run again without closing a descriptor
    // number since reused.
    m_fd = -1;
}

DdeChannel::ConnectResult DdeChannel::Connect(const std::filesystem::path& socketPath)
{
    Close();
    // Non-blocking, so a server whose queue is full cannot hold the caller in connect().
    sockaddr_un address;
    const int fd = ddewire::OpenSocket(socketPath, address);
    if (fd < 0) {
        qCWarning(lcDde) << "no socket for" << socketPath.c_str() << ":" << std::strerror(errno);
        return ConnectResult::Failed;
    }
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        // ENOENT means there is no socket file, ECONNREFUSED that nothing listens on it; neither
        // is logged.
        if (error == ENOENT || error == ECONNREFUSED)
            return ConnectResult::NoServer;
        if (error == EAGAIN)
            return ConnectResult::Busy;
        qCWarning(lcDde) << "connecting to" << socketPath.c_str() << "failed:" << std::strerror(error);
        return ConnectResult::Failed;
    }
    m_fd = fd;
    return ConnectResult::Connected;
}

bool DdeChannel::WaitFor(short events, Clock::time_point deadline)
{
    for (;;) {
        // Worked out anew on each pass, so signals cannot stretch the wait. Rounding up turns a
        // remaining 0.4 ms into 1, where rounding down would give 0 and end the wait early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{m_fd, events, 0};
        const int ready = ::poll(&entry, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        // A hang-up still lets the bytes already sent be read; the read then sees the end.
        return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

bool DdeChannel::SendAll(std::string_view bytes, Clock::time_point deadline)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a server that went away is an error here, not SIGPIPE for the program.
        const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            // send() may take part of the bytes: if 60 of 100 go out, the next pass sends the
            // remaining 40.
            bytes.remove_prefix(std::size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

std::optional<ddewire::Frame> DdeChannel::Exchange(std::string_view item, Clock::time_point deadline)
{
    if (m_fd < 0 || item.size() > ddewire::kMaxRequest)
        return std::nullopt;
    if (!SendAll(ddewire::EncodeFrame(ddewire::FrameKind::Request, item), deadline)) {
        qCWarning(lcDde) << "the server took no request for" << QByteArray(item.data(), qsizetype(item.size()));
        Close();
        return std::nullopt;
    }
    DdeFrameDecoder decoder(ddewire::kMaxReply);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::recv(m_fd, chunk, sizeof(chunk), 0);
        if (got > 0) {
            if (!decoder.Feed(std::string_view(chunk, std::size_t(got))))
                break;
            // Next gives nothing while the frame is incomplete, and the loop reads on.
            if (auto frame = decoder.Next()) {
                // The server answers one request with one frame; more bytes mean it is confused.
                if (frame->kind == ddewire::FrameKind::Request || decoder.Pending() != 0)
                    break;
                return frame;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLIN, deadline))
            continue;
        break; // end of stream, an error or the deadline
    }
    qCWarning(lcDde) << "the server gave no reply to" << QByteArray(item.data(), qsizetype(item.size()))
                     << "(it closed, sent garbage or did not answer in time)";
    // A reply that comes late would otherwise be read as the answer to the next request.
    Close();
    return std::nullopt;
}

} // namespace vcl
