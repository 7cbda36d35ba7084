#pragma once
// What kind of desktop session the program runs in, read once at start from the session's
// environment: whether a Wayland compositor runs the session (the bar may still be on XWayland)
// and whose desktop it is. The idle time, the "don't blank" requests and the wallpaper are asked
// of the session's own services, so each role picks its way from this.
#include <string>
#include <string_view>

namespace host {

enum class SessionDesktop { Other, Gnome, Kde };

class DesktopSession {
public:
    // From WAYLAND_DISPLAY, XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP.
    static DesktopSession FromEnvironment();
    // `currentDesktop` is XDG_CURRENT_DESKTOP's colon-separated list ("ubuntu:GNOME", "KDE").
    static DesktopSession From(bool wayland, std::string_view currentDesktop);

    bool Wayland() const { return m_wayland; }
    SessionDesktop Desktop() const { return m_desktop; }
    // "Wayland, GNOME", "X11, other desktop": for the log.
    std::string Describe() const;

private:
    bool m_wayland = false;
    SessionDesktop m_desktop = SessionDesktop::Other;
};

} // namespace host
