/*
 * Cuts the bytes arriving on stdin into records for a handler and writes whole lines to stdout,
 * carrying on after interrupted or partial writes.
 */
#include "platform/host/desktop/sound/HostChannel.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace host {

bool HostChannel::Read(const Handler& handler)
{
    char buffer[4096];
    ssize_t got;
    do
        got = read(STDIN_FILENO, buffer, sizeof buffer);
    while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    m_pending.append(buffer, std::size_t(got));
    std::size_t start = 0;
    for (std::size_t end; (end = m_pending.find('\0', start)) != std::string::npos; start = end + 1) {
        // Views into m_pending, valid only during the handler's call.
        const std::string_view record(m_pending.data() + start, end - start);
        const auto space = record.find(' ');
        handler(record.substr(0, space), space == std::string_view::npos ? std::string_view() : record.substr(space + 1));
    }
    // Keeps an unfinished record for the next Read: "stop", NUL, "pl" hands over "stop" with an
    // empty argument and leaves "pl".
    m_pending.erase(0, start);
    return true;
}

void HostChannel::Say(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            std::_Exit(0);
        done += std::size_t(written);
    }
}

} // namespace host
