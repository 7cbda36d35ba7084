/*
 * Keeps a cached answer to whether the desktop wants the screen saver held back. The constructor
 * subscribes to the desktop's change signals and asks once; each signal leads to Ask again, whose
 * asynchronous reply updates m_inhibited and tells the events object only if the answer changed.
 * Inhibited() just reads the cache, so it does not wait on the bus and says false until a reply
 * has said otherwise.
 */
#include "platform/host/desktop/DesktopInhibitWatch.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopSession.h"
#include "platform/host/desktop/SaverInhibitEvents.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace host {

namespace {

// GNOME's inhibit flags: 8 is "idle", the one that keeps the session from going idle.
const DesktopInhibitWatch::Interface kGnome{"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                            "org.gnome.SessionManager", "IsInhibited", 8,
                                            {"InhibitorAdded", "InhibitorRemoved"}};
// KDE's policies: 4 is ChangeScreenSettings, which the screen locker takes for each inhibit.
const DesktopInhibitWatch::Interface kKde{"org.kde.Solid.PowerManagement.PolicyAgent",
                                          "/org/kde/Solid/PowerManagement/PolicyAgent",
                                          "org.kde.Solid.PowerManagement.PolicyAgent", "HasInhibition", 4,
                                          {"InhibitionsChanged"}};

} // namespace

std::unique_ptr<DesktopInhibitWatch> DesktopInhibitWatch::ForSession(QDBusConnection bus, SaverInhibitEvents& events)
{
    switch (DesktopSession::FromEnvironment().Desktop()) {
    case SessionDesktop::Gnome:
        return std::make_unique<DesktopInhibitWatch>(std::move(bus), kGnome, events);
    case SessionDesktop::Kde:
        return std::make_unique<DesktopInhibitWatch>(std::move(bus), kKde, events);
    case SessionDesktop::Other:
        break;
    }
    qCInfo(lcSession) << "the saver cannot see the requests of this desktop's saver service";
    return nullptr;
}

DesktopInhibitWatch::DesktopInhibitWatch(QDBusConnection bus, Interface interface, SaverInhibitEvents& events)
    : m_bus(std::move(bus)), m_interface(std::move(interface)), m_events(events)
{
    // Subscribing comes before the first question, so a change made while that question is under
    // way still brings a new one. Ask() takes no parameters, so it fits signals of differing
    // arguments; their content is ignored and the state is asked afresh.
    for (const char* signal : m_interface.changeSignals)
        m_bus.connect(m_interface.service, m_interface.path, m_interface.interface, signal, this, SLOT(Ask()));
    Ask();
}

bool DesktopInhibitWatch::Inhibited() { return m_inhibited; }

bool DesktopInhibitWatch::AnnouncesEnd() const { return true; }

void DesktopInhibitWatch::Ask()
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_interface.service, m_interface.path, m_interface.interface,
                                                       m_interface.method);
    call << m_interface.flags;
    // The watcher is a child of this object, which is also the connection's context, so a reply
    // that arrives after this object's destruction calls nothing.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> reply = *done;
        if (reply.isError())
            qCInfo(lcSession) << "the desktop does not answer whether the saver should wait:" << reply.error().message();
        // An error, such as an absent service, counts as not inhibited, even when the last answer
        // was yes.
        const bool inhibited = reply.isValid() && reply.value();
        if (inhibited == m_inhibited)
            return;
        m_inhibited = inhibited;
        m_events.InhibitChanged();
    });
}

} // namespace host
