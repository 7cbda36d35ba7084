/*
 * Sends commands over a local stream socket and throws the answers away. The constructor connects
 * and watches for input, Command writes one framed message, and DropReplies drains the answers
 * from the event loop. They share the descriptor: at -1, after a failed connection or once the
 * peer has gone, Command returns false at once, and nothing here connects again.
 */
#include "platform/host/desktop/SwayIpc.h"

#include "platform/LogCategories.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace host {

namespace {

// The message header: the magic, then the payload's length and the message type, in the host's
// byte order.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kRunCommand = 0;

} // namespace

SwayIpc::SwayIpc(const std::filesystem::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing zero must fit too: with the 108 bytes Linux gives sun_path, a path of 107 passes
    // and one of 108 is refused.
    if (socket.native().size() >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, socket.c_str(), socket.native().size() + 1);
    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket >= 0 && ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        qCWarning(lcSession) << "cannot reach the compositor at" << socket.c_str() << ":" << std::strerror(errno);
        ::close(m_socket);
        m_socket = -1;
    }
    if (m_socket < 0)
        return;
    m_replies = std::make_unique<QSocketNotifier>(m_socket, QSocketNotifier::Read);
    connect(m_replies.get(), &QSocketNotifier::activated, this, [this] { DropReplies(); });
}

SwayIpc::~SwayIpc()
{
    // The notifier goes before the descriptor is closed, so it never watches a closed or reused
    // number.
    m_replies.reset();
    if (m_socket >= 0)
        ::close(m_socket);
}

bool SwayIpc::Command(const std::string& command)
{
    if (m_socket < 0)
        return false;
    std::string message(kMagic, sizeof kMagic);
    // The length counts the command alone: 10 bytes of command make a message of 6 + 8 + 10 = 24.
    const std::uint32_t header[2] = {std::uint32_t(command.size()), kRunCommand};
    message.append(reinterpret_cast<const char*>(header), sizeof header);
    message += command;
    std::size_t sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would
        // end the process by default.
        const ssize_t wrote = ::send(m_socket, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            qCWarning(lcSession) << "the compositor's socket refused a command:" << std::strerror(errno);
            return false;
        }
        sent += std::size_t(wrote);
    }
    // True means the bytes were written, not that the command was obeyed.
    return true;
}

void SwayIpc::DropReplies()
{
    char buffer[4096];
    // One read for each activation is enough, as the notifier fires again while data is left.
    const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
    // The compositor went: nothing more is sent or read.
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        m_replies.reset();
        ::close(m_socket);
        m_socket = -1;
    }
}

} // namespace host
