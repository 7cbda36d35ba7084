#pragma once
// A headless mutter of its own for a test, as GNOME's Wayland session runs it: one 1024 x 768
// virtual monitor, XWayland for X programs, on a private session bus in a runtime folder of its
// own. The X display and its authority file are read from the environment mutter gives the
// program it starts. Ended, with XWayland, when the object goes.
#include "tests/app/SessionBus.h"

#include <filesystem>
#include <memory>
#include <string>

namespace apptest {

class HeadlessMutter {
public:
    explicit HeadlessMutter(const std::filesystem::path& folder);

    bool Ready() const { return !m_xDisplay.empty(); }
    // Why it is not ready, with its log.
    std::string Failure() const;
    // XWayland's display, ":N", and the authority file it asks of its clients.
    const std::string& XDisplay() const { return m_xDisplay; }
    const std::string& XAuthority() const { return m_xAuthority; }
    // The compositor's socket as a full path, which WAYLAND_DISPLAY takes as it is.
    const std::filesystem::path& WaylandDisplay() const { return m_waylandDisplay; }
    const std::string& BusAddress() const { return m_bus->Address(); }

private:
    std::filesystem::path m_log;
    std::unique_ptr<SessionBus> m_bus;
    std::string m_failure;
    std::string m_xDisplay;
    std::string m_xAuthority;
    std::filesystem::path m_waylandDisplay;
};

} // namespace apptest
