#include "tests/platform/host/XvfbDisplay.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace hosttest {

namespace {

constexpr std::chrono::seconds kStartTimeout{30};

} // namespace

XvfbDisplay::XvfbDisplay(const std::filesystem::path& program, const std::string& screen,
                         const std::filesystem::path& log)
    : m_log(log)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // -noreset: the server would otherwise start afresh whenever its last client leaves.
    m_process = std::make_unique<ChildProcess>(
        program,
        std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                                 "-noreset"},
        std::vector<std::string>{"PATH=/usr/bin:/bin"}, log, fds[1]);
    close(fds[1]);
    // The display number arrives once the server accepts clients; a server that fails closes the pipe.
    const auto line = m_process->Started() ? ReadLine(fds[0], kStartTimeout) : std::nullopt;
    close(fds[0]);
    if (line && !line->empty())
        m_display = ":" + *line;
}

std::string XvfbDisplay::Failure() const
{
    return "Xvfb did not become ready; its log:\n" + testsupport::ReadFile(m_log);
}

std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, int(std::max<std::int64_t>(left.count(), 0))) <= 0)
            return std::nullopt;
        char c;
        if (read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
}

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    return environment;
}

} // namespace hosttest
