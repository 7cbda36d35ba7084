#pragma once
// The tessaly-sound program beside this one, started at once from a thread of its own that then
// reads what it says: the first sink count (waited for when first wanted), later counts, the end
// of any playback stream on the server (told to the gone handler on that thread) and the player's
// answers. It is linked by one socket as its stdin and stdout; it ends when this object closes
// its side, or when the thread that started it ends.
#include "platform/types/WinTypes.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>

namespace host {

class SoundProgram {
public:
    // onEnd is called on the reading thread when the preview wave has played to its end.
    explicit SoundProgram(std::function<void()> onEnd = {});
    ~SoundProgram();
    SoundProgram(const SoundProgram&) = delete;
    SoundProgram& operator=(const SoundProgram&) = delete;

    void SetEndHandler(std::function<void()> onEnd);
    // Called on the reading thread whenever any playback stream on the server has ended.
    void SetGoneHandler(std::function<void()> onGone);
    // Called on the reading thread once the program has ended (or could not be started).
    void SetExitHandler(std::function<void()> onExit);
    // The first call waits for the program's first answer, at most a little longer than its own
    // budget; later calls give the count last heard at once. 0 while no server answers.
    win::UINT DeviceCount();
    // False once the program has ended (or could not be started).
    bool Running() const { return !m_ended.load(); }
    pid_t Pid() const { return m_child; }

    // Sends a command and waits at most `wait` for its answer; nullopt when none came.
    std::optional<std::string> Ask(std::string_view word, std::string_view argument, std::chrono::milliseconds wait);
    // Sends a command that has no answer.
    void Tell(std::string_view word, std::string_view argument = {});

private:
    void Run();
    void Start();
    void Heard(const std::string& line);
    bool Send(std::string_view word, std::string_view argument);

    std::function<void()> m_onEnd;
    std::function<void()> m_onGone;
    std::function<void()> m_onExit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_answered = false;
    bool m_waitedForFirst = false;
    std::deque<std::string> m_answers;
    std::atomic<win::UINT> m_devices{0};
    std::atomic<bool> m_ended{false};
    std::atomic<pid_t> m_child{-1};
    int m_socket = -1;
    // Declared last: it starts once the members it sets are made.
    std::thread m_reader;
};

} // namespace host
