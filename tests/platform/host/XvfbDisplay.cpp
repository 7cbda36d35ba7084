#include "tests/platform/host/XvfbDisplay.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <unistd.h>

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
    m_process = std::make_unique<testsupport::ChildProcess>(
        program,
        std::vector<std::string>{"-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                                 "-noreset"},
        std::vector<std::string>{"PATH=/usr/bin:/bin"}, log, fds[1]);
    close(fds[1]);
    // The display number arrives once the server accepts clients; a server that fails closes the pipe.
    const auto line = m_process->Started() ? testsupport::ReadLine(fds[0], kStartTimeout) : std::nullopt;
    close(fds[0]);
    if (line && !line->empty())
        m_display = ":" + *line;
}

std::string XvfbDisplay::Failure() const
{
    return "Xvfb did not become ready; its log:\n" + testsupport::ReadFile(m_log);
}

} // namespace hosttest
