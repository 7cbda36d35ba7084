#pragma once
// A headless sway of its own for a test: a Wayland compositor with one 1024 x 768 output, no
// input devices and software rendering, and XWayland for X programs, started at once and open to
// this process's user. Sway refuses to run as root, so a test run as root starts it as `nobody`,
// in a runtime folder of its own under /tmp that both can reach. Ended when the object goes.
#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

class HeadlessSway {
public:
    explicit HeadlessSway(const std::filesystem::path& log);
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool Ready() const { return !m_xDisplay.empty(); }
    // Why it is not ready, with its log.
    std::string Failure() const;
    // The compositor's socket as a full path, which WAYLAND_DISPLAY takes as it is.
    const std::filesystem::path& WaylandDisplay() const { return m_waylandDisplay; }
    // XWayland's display, ":N".
    const std::string& XDisplay() const { return m_xDisplay; }
    // Its IPC socket, which SWAYSOCK names for its clients; empty when it has none.
    std::filesystem::path IpcSocket() const;
    // What `swaymsg` with these arguments prints (its JSON), nullopt when it fails.
    std::optional<std::string> Message(const std::vector<std::string>& args) const;

private:
    std::filesystem::path m_log;
    std::filesystem::path m_runtime;
    std::unique_ptr<testsupport::ChildProcess> m_process;
    std::filesystem::path m_waylandDisplay;
    std::string m_xDisplay;
};

} // namespace hosttest
