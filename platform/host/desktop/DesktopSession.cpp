/*
 * Turns three environment variables into a session kind and a desktop in two steps:
 * FromEnvironment reads them and From decides, so From depends on its arguments alone.
 */
#include "platform/host/desktop/DesktopSession.h"

#include <cstdlib>

namespace host {

namespace {

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// Ignores case for the letters A to Z only, whatever the locale.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

DesktopSession DesktopSession::FromEnvironment()
{
    // A session started by a display manager names its type; a compositor started by hand only
    // sets WAYLAND_DISPLAY for its clients.
    const bool wayland = !Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland";
    return From(wayland, Environment("XDG_CURRENT_DESKTOP"));
}

DesktopSession DesktopSession::From(bool wayland, std::string_view currentDesktop)
{
    DesktopSession session;
    session.m_wayland = wayland;
    // The first known name wins. For "ubuntu:GNOME" the colon is at 6 and "ubuntu" matches
    // nothing; the rest, "GNOME", has no colon, so substr takes it whole and it matches.
    while (!currentDesktop.empty()) {
        const auto colon = currentDesktop.find(':');
        const auto name = currentDesktop.substr(0, colon);
        if (SameLetters(name, "GNOME")) {
            session.m_desktop = SessionDesktop::Gnome;
            break;
        }
        if (SameLetters(name, "KDE")) {
            session.m_desktop = SessionDesktop::Kde;
            break;
        }
        // The last name has to end the loop explicitly: npos + 1 wraps to 0, which would give the
        // same text again for ever.
        currentDesktop = colon == std::string_view::npos ? std::string_view() : currentDesktop.substr(colon + 1);
    }
    return session;
}

std::string DesktopSession::Describe() const
{
    std::string text = m_wayland ? "Wayland, " : "X11, ";
    switch (m_desktop) {
    case SessionDesktop::Gnome: return text + "GNOME";
    case SessionDesktop::Kde: return text + "KDE";
    case SessionDesktop::Other: break;
    }
    return text + "other desktop";
}

} // namespace host
