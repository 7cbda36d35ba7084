#pragma once
// The "don't blank" requests a desktop records itself, where the desktop owns the session's
// org.freedesktop.ScreenSaver: asked once and again whenever the desktop announces a change.
//   GNOME: org.gnome.SessionManager IsInhibited(8), the idle flag; InhibitorAdded/Removed.
//   KDE:   the power manager's policy agent HasInhibition(4), the screen-settings policy that the
//          screen locker's inhibits hold; InhibitionsChanged.
#include "platform/host/desktop/SaverInhibitor.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>
#include <vector>

namespace host {

class SaverInhibitEvents;

class DesktopInhibitWatch : public QObject, public SaverInhibitor {
    Q_OBJECT

public:
    struct Interface {
        const char* service;
        const char* path;
        const char* interface;
        const char* method;
        uint flags;
        std::vector<const char*> changeSignals;
    };

    // The desktop's own, by XDG_CURRENT_DESKTOP; nullptr on a desktop not known here.
    static std::unique_ptr<DesktopInhibitWatch> ForSession(QDBusConnection bus, SaverInhibitEvents& events);
    DesktopInhibitWatch(QDBusConnection bus, Interface interface, SaverInhibitEvents& events);

    bool Inhibited() override;
    bool AnnouncesEnd() const override;

private Q_SLOTS:
    void Ask();

private:
    QDBusConnection m_bus;
    Interface m_interface;
    SaverInhibitEvents& m_events;
    bool m_inhibited = false;
};

} // namespace host
