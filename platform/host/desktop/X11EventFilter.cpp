/*
 * Sorts the xcb events Qt receives by kind and passes each to the watcher it concerns, before Qt
 * sees it. Qt calls nativeEventFilter with the raw event, which is cast by its type code and
 * handed directly to the active-window, stay-on-top, window-place or pointer watcher. Only a show
 * request is consumed, and it is reported later from the event loop; the rest still reach Qt.
 */
#include "platform/host/desktop/X11EventFilter.h"

#include "platform/host/HostEvents.h"
#include "platform/host/desktop/ActiveWindowWatch.h"
#include "platform/host/desktop/PointerWatch.h"
#include "platform/host/desktop/StayOnTop.h"
#include "platform/host/desktop/WindowPlaces.h"
#include "platform/host/desktop/X11Windows.h"

#include <QCoreApplication>

namespace host {

X11EventFilter::X11EventFilter(X11Connection& x, ActiveWindowWatch& active, StayOnTop& stayOnTop,
                               WindowPlaces& places, HostEvents& events)
    : m_x(x), m_active(active), m_stayOnTop(stayOnTop), m_places(places), m_events(events)
{
    // Needs a living application object. The base class's destructor takes the filter out again,
    // so what is referenced here must outlive this object.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11EventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    (void)result;
    // Another platform plugin passes a message of another type, for which the cast below would be
    // wrong.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client with SendEvent. Client messages arrive with it
    // set, 33 as 161, so without the mask no case would match them.
    switch (event->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window == m_x.Root()) {
            m_active.OnRootPropertyChange(property->atom);
            m_stayOnTop.OnRootPropertyChange(property->atom);
        } else if (property->atom == m_x.Atom(XAtom::WM_STATE)
                   || property->atom == m_x.Atom(XAtom::_NET_FRAME_EXTENTS)) {
            m_places.OnEvent(property->window);
        }
        return false;
    }
    case XCB_MAP_NOTIFY: {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        // The same map can also be reported to the window itself; only the report through the root
        // speaks of a root child. It carries no sibling, hence XCB_NONE.
        if (map->event == m_x.Root())
            m_stayOnTop.OnRootChildStacked(map->window, XCB_NONE, map->override_redirect, true);
        return false;
    }
    case XCB_UNMAP_NOTIFY:
        m_active.OnWindowGone(reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window);
        return false;
    case XCB_DESTROY_NOTIFY:
        m_active.OnWindowGone(reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window);
        return false;
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->event == m_x.Root())
            m_stayOnTop.OnRootChildStacked(configure->window, configure->above_sibling,
                                           configure->override_redirect, false);
        m_places.OnEvent(configure->window);
        return false;
    }
    case XCB_REPARENT_NOTIFY: {
        m_places.OnEvent(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
        return false;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        m_active.OnFocusOrCrossing();
        return false;
    case XCB_CLIENT_MESSAGE:
        return OnClientMessage(reinterpret_cast<const xcb_client_message_event_t*>(event));
    case XCB_GE_GENERIC:
        if (m_pointer)
            m_pointer->OnGenericEvent(event);
        return false;
    default:
        return false;
    }
}

bool X11EventFilter::OnClientMessage(const xcb_client_message_event_t* event)
{
    // data32 below holds the values only in format 32; other messages go on to Qt.
    if (event->type != m_x.Atom(XAtom::_TESSALY_SHOWWINDOW) || event->format != 32)
        return false;
    // Copied out now, because the event is gone by the time the queued call runs.
    const win::HWND hwnd = event->window;
    const std::uint32_t command = event->data.data32[0];
    // Widgets change outside the event delivery, as for any posted request.
    QMetaObject::invokeMethod(
        this,
        [this, hwnd, command] {
            if (command == kShowRestore)
                m_events.WindowRequested(hwnd, WindowRequest::Restore);
            else if (command == kShowRaise)
                m_events.WindowRequested(hwnd, WindowRequest::Raise);
        },
        Qt::QueuedConnection);
    // An unknown command is swallowed too, with nothing reported.
    return true;
}

} // namespace host
