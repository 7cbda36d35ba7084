#pragma once
// The desktop host's way to its X session, shared by the roles that talk to X: the session is
// made at the first call and remade when the Qt application it depended on came or went.
#include "platform/host/desktop/ActiveWindowWatch.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace host {

class HostEvents;
class X11Session;

class X11SessionLink {
public:
    // The session's windows know the programs started as `started`; what happens on it is
    // reported to `events`.
    X11SessionLink(const StartedPrograms& started, HostEvents& events);
    ~X11SessionLink();

    // The X session for this call; nullptr without an X display.
    X11Session* Session();
    // Reports the screen's pointer motion from now on, on this session and on those after it.
    void WatchPointer();

private:
    const StartedPrograms& m_started;
    HostEvents& m_events;
    std::unique_ptr<X11Session> m_session;
    QPointer<QCoreApplication> m_application;
    bool m_resolved = false;
    bool m_viaApplication = false;
    bool m_watchPointer = false;
};

} // namespace host
