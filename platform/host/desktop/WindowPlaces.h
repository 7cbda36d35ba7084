#pragma once
// Where the window manager shows our windows, asked of the X server and kept up to date from
// the events that can move them: a window that is reparented, configured or re-decorated, and
// its manager's frame moving. The last answer stays when the display has gone.
#include "platform/host/desktop/X11Connection.h"

#include <QPoint>

#include <map>
#include <optional>

namespace host {

class WindowPlaces {
public:
    explicit WindowPlaces(X11Connection& x) : m_x(x) {}

    // Keeps the window's place from its first event that can move it on, without asking now.
    void Track(xcb_window_t window);
    // Asks the server and keeps the answer; nullopt when the window or the connection is gone.
    std::optional<QPoint> Refresh(xcb_window_t window);
    // The answer kept for the window; nullopt when none was asked for or told of yet.
    std::optional<QPoint> Last(xcb_window_t window) const;
    // An event about the window: asks again for every kept window it may have moved.
    void OnEvent(xcb_window_t window);

private:
    struct Place {
        std::optional<QPoint> at;
        // The root child that holds the window: the manager's frame, or the window itself.
        xcb_window_t frame;
    };

    xcb_window_t RootChildOf(xcb_window_t window);

    X11Connection& m_x;
    std::map<xcb_window_t, Place> m_places;
};

} // namespace host
