#pragma once
// Qt's xcb events as the desktop host hears them, before Qt handles them: root property changes
// (the active window, the window manager), the root's children being mapped and stacked, raw
// pointer motion, what may move our windows, and the show requests other copies of the program
// send to our windows.
#include "platform/host/desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace host {

class ActiveWindowWatch;
class HostEvents;
class PointerWatch;
class StayOnTop;
class WindowPlaces;

class X11EventFilter : public QObject, public QAbstractNativeEventFilter {
public:
    // Other copies' show requests are reported to `events`.
    X11EventFilter(X11Connection& x, ActiveWindowWatch& active, StayOnTop& stayOnTop, WindowPlaces& places,
                   HostEvents& events);

    void SetPointerWatch(PointerWatch* pointer) { m_pointer = pointer; }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool OnClientMessage(const xcb_client_message_event_t* event);

    X11Connection& m_x;
    ActiveWindowWatch& m_active;
    StayOnTop& m_stayOnTop;
    WindowPlaces& m_places;
    HostEvents& m_events;
    PointerWatch* m_pointer = nullptr;
};

} // namespace host
