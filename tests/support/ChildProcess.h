#pragma once
// A program started by a test: spawned with an argument vector and its own environment, waited
// for, and when it still runs as the object goes, stopped with SIGTERM (SIGKILL if it lingers)
// and reaped. Also the small pieces tests use to talk to their children.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

enum class WaitResult { Ready, Exited, TimedOut };

class ChildProcess {
public:
    // Standard output and error are appended to logFile; the child also keeps inheritedFd open
    // when given.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::filesystem::path& logFile,
                 int inheritedFd = -1);
    // Standard output goes to outFd and errors to errFd; -1 leaves the test's own.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, int outFd, int errFd);
    // Takes over a child this process started some other way (through the desktop host, say).
    explicit ChildProcess(pid_t child);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // Waits until fd is readable or the child has exited, at most timeout.
    WaitResult WaitReadable(int fd, std::chrono::milliseconds timeout) const;
    // The exit code once the child has ended within the timeout (128 + the signal that ended
    // it); nullopt while it still runs.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);

private:
    void Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, void* fileActions);

    pid_t m_pid = -1;
    int m_pidFd = -1;
    std::optional<int> m_exit;
};

// Starts the program with its output appended to the log, into the process group given (0: a new
// group led by it), for tests that end a whole group at once; the pid, or -1. The caller reaps it.
pid_t SpawnIntoGroup(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, const std::filesystem::path& logFile, pid_t group);

// The program's path when it is on PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// This process's environment as "NAME=value" strings, for children that should share it.
std::vector<std::string> CurrentEnvironment();

// The environment of a program under test on a display of the test's own: that display, the
// prefix, runtime folder and home given, this process's PATH, and a sanitizer build's settings
// (suppressions of other libraries' leaks), so that they reach the programs too.
std::vector<std::string> ProgramEnvironment(const std::string& display, const std::filesystem::path& prefix,
                                            const std::filesystem::path& runtime, const std::filesystem::path& home);

// Runs xdotool with these arguments to its end, its output appended to the log; its exit code,
// nullopt when it did not end in time. A search walks the window tree while other clients make
// and destroy windows, and xdotool gives up on the first that is gone (BadWindow): a search that
// failed is run again, a few times.
std::optional<int> RunXdotool(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                              const std::filesystem::path& logFile);

// One line (without its newline) read from fd, waiting at most timeout; nullopt at its end.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout);

} // namespace testsupport
