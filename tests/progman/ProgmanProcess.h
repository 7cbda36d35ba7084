#pragma once
// Runs build/bin/progman as a real process for tests, with this process's environment:
// to its end with its output kept, or in the background until it is stopped.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace progmantest {

std::filesystem::path ProgmanPath();

struct Finished {
    int exitCode = -1; // -1 when it did not end in time or was killed by a signal
    std::string out;
    std::string err;
};

// Waits at most 30 s for the program to end.
Finished RunProgman(const std::vector<std::string>& args);

// A process this test owns; watched through a pidfd so that its end can be waited for.
class Process {
public:
    // Adopts a child of this process (one the desktop host started, say).
    explicit Process(pid_t pid);
    static std::optional<Process> Start(const std::vector<std::string>& args);
    Process(Process&& other) noexcept;
    ~Process();

    pid_t Pid() const { return m_pid; }
    // The exit code once it has ended, at most the timeout later; nullopt while it still runs.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    void Terminate() const;

private:
    pid_t m_pid = -1;
    int m_pidFd = -1;
    bool m_reaped = false;
};

// The pid of the process serving the socket, asked of the socket itself; nullopt when none.
std::optional<pid_t> ServerPid(const std::filesystem::path& socket);
// Whether something accepts connections on the socket, trying for up to the timeout.
bool Answers(const std::filesystem::path& socket, std::chrono::milliseconds timeout);

} // namespace progmantest
