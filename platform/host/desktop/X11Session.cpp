#include "platform/host/desktop/X11Session.h"

#include "platform/host/desktop/PointerWatch.h"
#include "platform/host/desktop/DesktopIcon.h"
#include "platform/host/desktop/StayOnTop.h"
#include "platform/host/desktop/X11EventFilter.h"

#include <QGuiApplication>

namespace host {

std::unique_ptr<X11Session> X11Session::Open(const StartedPrograms& started, HostEvents& events)
{
    // A GUI application on another platform (offscreen in tests) has no X windows of its own to
    // show, so it is given no display at all.
    std::unique_ptr<X11Connection> x = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? X11Connection::FromQt()
        : X11Connection::Open();
    if (!x)
        return nullptr;
    return std::unique_ptr<X11Session>(new X11Session(std::move(x), started, events));
}

X11Session::X11Session(std::unique_ptr<X11Connection> x, const StartedPrograms& started, HostEvents& events)
    : m_x(std::move(x)), m_events(events), m_active(*m_x, started), m_places(*m_x)
{
}

X11Session::~X11Session() = default;

void X11Session::WatchEvents()
{
    if (m_filter || !m_x->IsQt())
        return;
    m_stayOnTop = std::make_unique<StayOnTop>(*m_x);
    m_filter = std::make_unique<X11EventFilter>(*m_x, m_active, *m_stayOnTop, m_places, m_events);
}

ActiveWindowWatch& X11Session::Active()
{
    WatchEvents();
    // Selected here, not with the filter: it costs a round trip, which publishing the first
    // window at start-up need not wait for.
    if (m_filter)
        m_active.Watch();
    return m_active;
}

void X11Session::WatchPointer()
{
    WatchEvents();
    if (m_pointerAsked || !m_filter)
        return;
    m_pointerAsked = true;
    // Motion reaches the layer only through the event loop, so the watch (a connection
    // and two libraries of its own) starts at its first turn, once the windows are on the screen.
    QMetaObject::invokeMethod(m_filter.get(), [this] {
        m_pointer = std::make_unique<PointerWatch>(*m_x, m_events);
        m_filter->SetPointerWatch(m_pointer.get());
    }, Qt::QueuedConnection);
}

StayOnTop* X11Session::StayOnTopKeeper()
{
    WatchEvents();
    return m_stayOnTop.get();
}

DesktopIcon* X11Session::Icon()
{
    if (!m_icon && m_x->IsQt())
        m_icon = std::make_unique<DesktopIcon>(*m_x);
    return m_icon.get();
}

} // namespace host
