#pragma once
// An Xvfb of its own for a test, on a display number it picks itself (-displayfd), which it
// reports once it accepts clients; ended when the object goes. Also the small pieces the X11
// tests share for talking to their helper processes.
#include "tests/platform/host/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

class XvfbDisplay {
public:
    XvfbDisplay(const std::filesystem::path& program, const std::string& screen, const std::filesystem::path& log);

    bool Ready() const { return !m_display.empty(); }
    // ":N"
    const std::string& Name() const { return m_display; }
    // Why it is not ready, with its log.
    std::string Failure() const;

private:
    std::filesystem::path m_log;
    std::unique_ptr<ChildProcess> m_process;
    std::string m_display;
};

// One line (without its newline) read from fd, waiting at most timeout; nullopt at its end.
std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout);

// This process's environment as "NAME=value" strings, for children that should share it.
std::vector<std::string> CurrentEnvironment();

} // namespace hosttest
