/*
 * Starts the progman binary for tests and watches it from outside. RunProgman collects both output
 * streams until they close and then takes the exit code, all within one deadline. StartProgman
 * leaves the process running for its caller, who can use Answers to wait until its socket is
 * served.
 */
#include "tests/progman/ProgmanProcess.h"

#include "tests/support/RuntimeFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace progmantest {

namespace {

// One limit for the whole run: reading the output and waiting for the exit share it.
constexpr std::chrono::seconds kRunTimeout{30};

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
    // This process's copies of the write ends are closed right after the start. While it held one,
    // read would never report the end of the output.
    testsupport::ChildProcess process(ProgmanPath(), args, testsupport::CurrentEnvironment(), out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    Finished finished;
    // Both pipes are drained together, so a full one never stalls the program.
    const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&finished.out, &finished.err};
    // A program that did not start has no output to wait for, so the loop is skipped.
    int open = process.Started() ? 2 : 0;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // Waits a second at most, so the deadline is checked again even when the program is
        // silent.
        if (::poll(fds, 2, 1000) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            // Any event counts, not just POLLIN: a hang-up is noticed by the read that then
            // returns 0.
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char chunk[4096];
            const ssize_t got = ::read(fds[i].fd, chunk, sizeof(chunk));
            if (got > 0) {
                texts[i]->append(chunk, std::size_t(got));
            } else {
                ::close(fds[i].fd);
                // poll skips entries with a negative descriptor, so the closed pipe is not
                // reported again.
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

std::unique_ptr<testsupport::ChildProcess> StartProgman(const std::vector<std::string>& args)
{
    auto process = std::make_unique<testsupport::ChildProcess>(ProgmanPath(), args,
                                                               testsupport::CurrentEnvironment(), -1, -1);
    return process->Started() ? std::move(process) : nullptr;
}

bool Answers(const std::filesystem::path& socket, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The socket is tried before the clock is checked, so even a zero timeout makes one attempt.
    while (!testsupport::ServerPid(socket)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace progmantest
