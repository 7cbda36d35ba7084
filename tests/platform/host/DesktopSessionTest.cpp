/*
 * Checks how a session's desktop is worked out from a Wayland flag and a colon-separated list of
 * names: the rows of one table go through DesktopSession::From, and the flag, desktop and
 * description that come back are compared with the row.
 */
#include "platform/host/desktop/DesktopSession.h"

#include <gtest/gtest.h>

namespace {

using host::DesktopSession;
using host::SessionDesktop;

struct SessionCase {
    bool wayland;
    const char* currentDesktop;
    SessionDesktop desktop;
    const char* described;
};

TEST(DesktopSessionTest, NamesTheDesktopFromTheColonSeparatedList)
{
    // Empty entries are passed over, so "::KDE:" still gives KDE, and "ubuntu:GNOME" shows that an
    // unknown first name does not stop the search.
    const SessionCase cases[] = {
        {true, "GNOME", SessionDesktop::Gnome, "Wayland, GNOME"},
        {true, "ubuntu:GNOME", SessionDesktop::Gnome, "Wayland, GNOME"},
        {false, "KDE", SessionDesktop::Kde, "X11, KDE"},
        {true, "sway", SessionDesktop::Other, "Wayland, other desktop"},
        {false, "", SessionDesktop::Other, "X11, other desktop"},
        // A name is matched whole, whatever its case, never as a part of another.
        {false, "gnome-flashback:gnome", SessionDesktop::Gnome, "X11, GNOME"},
        {false, "GNOMEISH:XFCE", SessionDesktop::Other, "X11, other desktop"},
        {false, "::KDE:", SessionDesktop::Kde, "X11, KDE"},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.currentDesktop);
        const DesktopSession session = DesktopSession::From(c.wayland, c.currentDesktop);
        EXPECT_EQ(session.Wayland(), c.wayland);
        EXPECT_EQ(session.Desktop(), c.desktop);
        EXPECT_EQ(session.Describe(), c.described);
    }
}

} // namespace
