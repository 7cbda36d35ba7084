/*
 * Runs the tessaly-sound program and talks to it over one socket pair that serves as its stdin and
 * stdout. The reader thread starts it, splits its output into lines and ends by reaping it; Heard
 * sorts those lines into events, device counts and answers. Callers send records that end in a
 * zero byte, and Ask waits for the line that comes back. m_mutex and m_changed tie the two sides
 * together: callers wait for m_started before they use the socket, and m_ended releases those
 * waiting for an answer.
 */
#include "platform/host/desktop/SoundProgram.h"

#include "platform/LogCategories.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {

namespace {

// The program's own budget for its first answer, and time for it to start and to print.
constexpr std::chrono::milliseconds kFirstAnswerWait{500};
// How long the program may take to end once its stdin has ended.
constexpr std::chrono::milliseconds kEndWait{1000};

std::filesystem::path ProgramBesideThisOne()
{
    // On failure the path is empty, which Start takes as unable to start.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "tessaly-sound";
}

std::optional<unsigned> Count(std::string_view text)
{
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number: "3" gives 3, while "3x", "-1" and an empty text give none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return count;
}

// Capped at 16 bits: 70000 sinks become 65535 devices.
win::UINT AsDevices(unsigned count) { return win::UINT(std::min<unsigned>(count, 0xFFFF)); }

} // namespace

// The spawn waits for the program's exec, half a millisecond or more on a loaded machine: on a
// thread of its own it does so while Qt starts. That thread lives as long as the program, which
// is told to end when the thread that started it ends.
SoundProgram::SoundProgram(std::function<void()> onEnd) : m_onEnd(std::move(onEnd)), m_reader([this] { Run(); }) {}

SoundProgram::~SoundProgram()
{
    {
        std::unique_lock lock(m_mutex);
        // The reader thread sets m_socket and m_child, so neither is read before it has finished
        // starting.
        m_changed.wait(lock, [this] { return m_started; });
    }
    // Only the sending side is closed: the program sees its stdin end, while what it still prints
    // can be read.
    if (m_socket >= 0)
        shutdown(m_socket, SHUT_WR);
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, kEndWait, [this] { return m_ended.load(); }) && m_child > 0)
            kill(m_child, SIGKILL);
    }
    // The reader uses the socket until it ends, so the descriptor is closed only after the join.
    m_reader.join();
    if (m_socket >= 0)
        close(m_socket);
}

void SoundProgram::SetEndHandler(std::function<void()> onEnd)
{
    std::lock_guard lock(m_mutex);
    m_onEnd = std::move(onEnd);
}

void SoundProgram::SetGoneHandler(std::function<void()> onGone)
{
    std::lock_guard lock(m_mutex);
    m_onGone = std::move(onGone);
}

void SoundProgram::SetExitHandler(std::function<void()> onExit)
{
    std::lock_guard lock(m_mutex);
    m_onExit = std::move(onExit);
}

void SoundProgram::Start()
{
    const std::string program = ProgramBesideThisOne().string();
    int ends[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; the dup2 copies made
    // below lack the flag and so reach this one.
    if (program.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        qCWarning(lcSound) << "cannot start tessaly-sound:" << std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = -1;
    // posix_spawn returns its error number, which is why the log below uses failed and not errno.
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process kept the program's end open, recv would never report the end of the
    // stream.
    close(ends[1]);
    if (failed) {
        qCWarning(lcSound) << "cannot start" << program.c_str() << ":" << std::strerror(failed);
        close(ends[0]);
        return;
    }
    m_child = child;
    m_socket = ends[0];
}

void SoundProgram::Run()
{
    Start();
    {
        std::lock_guard lock(m_mutex);
        // Set even when the start failed, or every waiter would hang; m_socket then stays negative
        // and the loop is skipped.
        m_started = true;
    }
    m_changed.notify_all();
    std::string text;
    char buffer[512];
    while (m_socket >= 0) {
        const ssize_t got = recv(m_socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // One recv may end inside a line: "sinks 2\ngo" hands over "sinks 2" and keeps "go", which
        // a following "ne\n" completes to "gone".
        text.append(buffer, std::size_t(got));
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            Heard(text.substr(start, end - start));
        text.erase(0, start);
    }
    if (m_child > 0)
        while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    // Cleared before m_ended is set, so that whoever wakes on the end reads no devices.
    m_devices = 0;
    std::function<void()> onExit;
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        // The handler is copied under the lock and called outside it, so it may itself use methods
        // that take m_mutex.
        onExit = m_onExit;
    }
    m_changed.notify_all();
    if (onExit)
        onExit();
}

void SoundProgram::Heard(const std::string& line)
{
    std::string_view text(line);
    if (text == "gone" || text == "end") {
        // Handlers run on the reader thread: an Ask made from one would hear no answer, as nothing
        // reads the socket meanwhile.
        std::function<void()> handler;
        {
            std::lock_guard lock(m_mutex);
            handler = text == "gone" ? m_onGone : m_onEnd;
        }
        if (handler)
            handler();
        return;
    }
    if (text.starts_with("why ")) {
        qCWarning(lcSound) << "no wave devices:" << line.substr(4).c_str();
        return;
    }
    // A count that comes unasked updates the devices but does not count as the first answer.
    if (text.starts_with("sinks ")) {
        if (const auto count = Count(text.substr(6)))
            m_devices = AsDevices(*count);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // The program's first bare number is its opening count; later ones are answers to Ask. So
        // "2" sets two devices the first time and is queued the second time.
        if (const auto count = Count(text); count && !m_answered) {
            m_devices = AsDevices(*count);
            m_answered = true;
        } else {
            m_answers.push_back(line);
        }
    }
    m_changed.notify_all();
}

win::UINT SoundProgram::DeviceCount()
{
    std::unique_lock lock(m_mutex);
    // Only the first call waits, at most 500 ms once the program is started; later calls return
    // the latest count at once.
    if (!m_waitedForFirst) {
        m_waitedForFirst = true;
        m_changed.wait(lock, [this] { return m_started; });
        if (!m_changed.wait_for(lock, kFirstAnswerWait, [this] { return m_answered || m_ended.load(); }))
            qCWarning(lcSound) << "tessaly-sound gave no count in time";
    }
    return m_devices;
}

bool SoundProgram::Send(std::string_view word, std::string_view argument)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    if (m_socket < 0 || m_ended)
        return false;
    std::string record(word);
    if (!argument.empty())
        record.append(" ").append(argument);
    // The zero byte ends the record: word "play" with argument "a" goes out as "play a" and one
    // zero byte.
    record.push_back('\0');
    std::size_t done = 0;
    while (done < record.size()) {
        // A stream socket may take only part of the record, so the rest is sent in turn.
        // MSG_NOSIGNAL turns a closed far end into an error instead of a SIGPIPE that would end
        // this process.
        const ssize_t sent = send(m_socket, record.data() + done, record.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += std::size_t(sent);
    }
    return true;
}

std::optional<std::string> SoundProgram::Ask(std::string_view word, std::string_view argument,
                                             std::chrono::milliseconds wait)
{
    {
        // An answer that came too late for an earlier question is not this one's.
        std::lock_guard lock(m_mutex);
        // Cleared before sending, since the new answer may arrive as soon as the record is out.
        m_answers.clear();
    }
    if (!Send(word, argument))
        return std::nullopt;
    std::unique_lock lock(m_mutex);
    // An answer queued just before the program ended is still returned; an end without one gives
    // none.
    if (!m_changed.wait_for(lock, wait, [this] { return !m_answers.empty() || m_ended.load(); }) || m_answers.empty())
        return std::nullopt;
    std::string answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

void SoundProgram::Tell(std::string_view word, std::string_view argument) { Send(word, argument); }

} // namespace host
