#include "platform/host/desktop/DesktopInhibitWatch.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SaverInhibitEvents.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <cstdlib>
#include <string_view>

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

// Whether the colon-separated XDG_CURRENT_DESKTOP names the desktop.
bool CurrentDesktopIs(std::string_view name)
{
    const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view rest = desktops ? desktops : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        if (rest.substr(0, colon) == name)
            return true;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return false;
}

} // namespace

std::unique_ptr<DesktopInhibitWatch> DesktopInhibitWatch::ForSession(QDBusConnection bus, SaverInhibitEvents& events)
{
    if (CurrentDesktopIs("GNOME"))
        return std::make_unique<DesktopInhibitWatch>(std::move(bus), kGnome, events);
    if (CurrentDesktopIs("KDE"))
        return std::make_unique<DesktopInhibitWatch>(std::move(bus), kKde, events);
    qCInfo(lcProcess) << "the saver cannot see the requests of this desktop's saver service";
    return nullptr;
}

DesktopInhibitWatch::DesktopInhibitWatch(QDBusConnection bus, Interface interface, SaverInhibitEvents& events)
    : m_bus(std::move(bus)), m_interface(std::move(interface)), m_events(events)
{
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
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<bool> reply = *done;
        if (reply.isError())
            qCInfo(lcProcess) << "the desktop does not answer whether the saver should wait:" << reply.error().message();
        const bool inhibited = reply.isValid() && reply.value();
        if (inhibited == m_inhibited)
            return;
        m_inhibited = inhibited;
        m_events.InhibitChanged();
    });
}

} // namespace host
