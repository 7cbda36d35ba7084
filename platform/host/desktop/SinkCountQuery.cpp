/*
 * Gets the number of sinks from a child program that writes it to a pipe. The constructor's thread
 * runs Start, which spawns the child and stores its process id and the pipe's read end; Answer and
 * Reap join that thread before touching either, so no lock is needed. Answer reads until the pipe
 * ends or the deadline passes, reaps the child and parses the text. With no child to read from it
 * asks in this process.
 */
#include "platform/host/desktop/SinkCountQuery.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/PulseProbe.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// The program's own budget, and time for it to start and to print.
constexpr auto kWaitLimit = PulseProbe::kDefaultBudget + std::chrono::milliseconds(300);

std::filesystem::path ProgramBesideThisOne()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells Start that this program's own location could not be read.
    return error ? std::filesystem::path() : self.parent_path() / "tessaly-sinks";
}

} // namespace

// The spawn waits for the program's exec, half a millisecond or more on a loaded machine: on a
// thread of its own it does so while Qt starts.
SinkCountQuery::SinkCountQuery() : m_starter([this] { Start(); }) {}

void SinkCountQuery::Start()
{
    const std::string program = ProgramBesideThisOne().string();
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of the child; the copy made as its stdout does not carry
    // the flag.
    if (program.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        qCWarning(lcSound) << "cannot start tessaly-sinks:" << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = -1;
    const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the reader would never see the pipe end.
    close(pipeEnds[1]);
    if (!started) {
        qCWarning(lcSound) << "cannot start" << program.c_str();
        close(pipeEnds[0]);
        return;
    }
    m_child = child;
    m_output = pipeEnds[0];
}

SinkCountQuery::~SinkCountQuery() { Reap(); }

win::UINT SinkCountQuery::Answer()
{
    if (m_starter.joinable())
        m_starter.join();
    // Also the way of a second call, since Reap has cleared the child by then.
    if (m_child < 0)
        return AskHere();
    // Fixed once, so that interrupted calls and partial reads do not lengthen the wait.
    const auto deadline = Clock::now() + kWaitLimit;
    std::string text;
    char buffer[32];
    for (;;) {
        // Rounded up, so a last fraction of a millisecond is still waited for and not taken as 0.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{m_output, POLLIN, 0};
        const int polled = left > 0 ? poll(&ready, 1, int(left)) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        const ssize_t got = read(m_output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || text.size() > 64)
            break;
        text.append(buffer, std::size_t(got));
    }
    Reap();
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    const std::string_view rest(end, std::size_t(text.data() + text.size() - end));
    // The newline proves the number complete: "12" alone might be the start of a longer one and is
    // refused.
    if (error != std::errc() || end == text.data() || !rest.starts_with('\n')) {
        qCWarning(lcSound) << "tessaly-sinks gave no count in time:" << text.c_str();
        return 0;
    }
    // Text after the first line is the reason. From "0\nno server\n" the rest has 11 characters,
    // and the 9 between its newlines are logged.
    if (rest.size() > 1)
        qCWarning(lcSound) << "no wave devices:" << std::string(rest.substr(1, rest.size() - 2)).c_str();
    return win::UINT(std::min<unsigned>(count, 0xFFFF));
}

win::UINT SinkCountQuery::AskHere()
{
    const auto answer = PulseProbe::CountSinks();
    if (answer.failure)
        qCWarning(lcSound) << "no wave devices:" << answer.failure;
    return answer.sinks;
}

// A program that has not answered in time is stopped; either way it is waited for, so that it
// leaves no zombie.
void SinkCountQuery::Reap()
{
    if (m_starter.joinable())
        m_starter.join();
    if (m_output >= 0) {
        close(m_output);
        m_output = -1;
    }
    if (m_child < 0)
        return;
    // 0 means the child still runs; one that has already ended is collected by this very call.
    if (waitpid(m_child, nullptr, WNOHANG) == 0) {
        kill(m_child, SIGKILL);
        while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // Lets the destructor call Reap again after Answer without waiting for a process already
    // collected.
    m_child = -1;
}

} // namespace host
