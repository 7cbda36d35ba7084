#pragma once
// A server program started by a test: spawned with an argument vector and its own environment,
// stopped with SIGTERM and reaped when the object goes.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

enum class WaitResult { Ready, Exited, TimedOut };

class ChildProcess {
public:
    // Standard output and error go to logFile; the child also keeps inheritedFd open when given.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::filesystem::path& logFile,
                 int inheritedFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // Waits until fd is readable or the child has exited, at most timeout.
    WaitResult WaitReadable(int fd, std::chrono::milliseconds timeout) const;

private:
    pid_t m_pid = -1;
    int m_pidFd = -1;
};

// The program's path when it is on PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Sets (or with nullopt removes) one environment variable and restores the old value when it goes.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

} // namespace hosttest
