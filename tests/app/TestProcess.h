#pragma once
// A process of an end-to-end test: started with an argument vector and an environment of its
// own, its output appended to a log, killed and reaped when the object goes unless it has ended.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// Starts the program; with a group, into that process group (0: a new one led by the child).
// The pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& log, std::optional<pid_t> group = std::nullopt);

class TestProcess {
public:
    // Output goes to the log: a program the process starts (the DDE server) may outlive the test
    // and must not hold the test runner's output open.
    TestProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const std::filesystem::path& log);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    // The exit code, once the process has ended within the wait; nullopt if it has not.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

} // namespace apptest
