#pragma once
// Everything the desktop host keeps per X connection: the connection, the active-window cache,
// our windows' places, and, on Qt's connection, the event filter with the stay-on-top keeper and
// the pointer watch.
// It goes as a whole when the connection goes.
#include "platform/host/desktop/ActiveWindowWatch.h"
#include "platform/host/desktop/WindowPlaces.h"
#include "platform/host/desktop/X11Connection.h"
#include "platform/host/desktop/X11Windows.h"

#include <memory>

namespace host {

class HostEvents;
class PointerWatch;
class DesktopIcon;
class StayOnTop;
class X11EventFilter;

class X11Session {
public:
    // On Qt's connection when a Qt GUI application runs (nullptr when it runs on another
    // platform), on one of our own otherwise; nullptr without a display.
    // What happens on it (input, other copies' requests) is reported to `events`.
    static std::unique_ptr<X11Session> Open(const StartedPrograms& started, HostEvents& events);
    ~X11Session();

    X11Connection& Connection() { return *m_x; }
    X11Windows Windows() { return X11Windows(*m_x); }
    // The active-window cache; on Qt's connection it hears the root's events from this first
    // question on.
    ActiveWindowWatch& Active();
    WindowPlaces& Places() { return m_places; }
    // Hears the root's and our windows' events from now on; only on Qt's connection.
    void WatchEvents();
    // Reports pointer motion as input from the event loop's next turn on; only on Qt's connection.
    void WatchPointer();
    // nullptr on our own connection, where no widget lives.
    StayOnTop* StayOnTopKeeper();
    // The desktop icon of our minimised window; nullptr on our own connection.
    DesktopIcon* Icon();

private:
    X11Session(std::unique_ptr<X11Connection> x, const StartedPrograms& started, HostEvents& events);

    std::unique_ptr<X11Connection> m_x;
    HostEvents& m_events;
    ActiveWindowWatch m_active;
    WindowPlaces m_places;
    std::unique_ptr<StayOnTop> m_stayOnTop;
    std::unique_ptr<DesktopIcon> m_icon;
    std::unique_ptr<PointerWatch> m_pointer;
    bool m_pointerAsked = false;
    // Declared last, so it stops delivering before what it delivers to goes.
    std::unique_ptr<X11EventFilter> m_filter;
};

} // namespace host
