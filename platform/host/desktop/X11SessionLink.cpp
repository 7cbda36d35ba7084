/*
 * Hands out one session and rebuilds it when the application object has changed since the last
 * call, so a returned pointer holds only until a later call replaces the session.
 */
#include "platform/host/desktop/X11SessionLink.h"

#include "platform/host/desktop/X11Session.h"

namespace host {

X11SessionLink::X11SessionLink(const StartedPrograms& started, HostEvents& events)
    : m_started(started), m_events(events)
{
}

X11SessionLink::~X11SessionLink() = default;

X11Session* X11SessionLink::Session()
{
    QCoreApplication* application = QCoreApplication::instance();
    // A QPointer turns null when its application goes, taking Qt's connection with it.
    const bool stale = !m_resolved || m_application.data() != application || (m_viaApplication && !m_application);
    // The last test catches an application that went with none after it: both pointers are then
    // null and compare equal.
    if (stale) {
        // The old session goes before the new one is opened, so the two never live side by side.
        m_session.reset();
        m_session = X11Session::Open(m_started, m_events);
        m_application = application;
        m_viaApplication = application != nullptr;
        m_resolved = true;
        if (m_session && m_watchPointer)
            m_session->WatchPointer();
    }
    return m_session.get();
}

void X11SessionLink::WatchPointer()
{
    if (m_watchPointer)
        return;
    m_watchPointer = true;
    if (X11Session* x = Session())
        x->WatchPointer();
}

} // namespace host
