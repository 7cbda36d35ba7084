#pragma once
// An Xvfb of its own for a test, on a display number it picks itself (-displayfd), which it
// reports once it accepts clients; ended when the object goes.
#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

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
    std::unique_ptr<testsupport::ChildProcess> m_process;
    std::string m_display;
};

} // namespace hosttest
