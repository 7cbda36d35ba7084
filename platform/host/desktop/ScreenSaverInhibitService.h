#pragma once
// The session's org.freedesktop.ScreenSaver, served by us when no other program owns the name:
// programs ask it not to blank (Inhibit, answered with a cookie) until they give the cookie
// back (UnInhibit) or leave the bus. Served at /ScreenSaver and /org/freedesktop/ScreenSaver.
#include "platform/host/desktop/SaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

#include <vector>

namespace host {

class SaverInhibitEvents;

class ScreenSaverInhibitService : public QObject, protected QDBusContext, public SaverInhibitor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Asks the bus for the name; it stays another program's when that one has it.
    ScreenSaverInhibitService(QDBusConnection bus, SaverInhibitEvents& events);
    ~ScreenSaverInhibitService() override;

    // Whether the name is ours.
    bool Owned() const { return m_owned; }
    bool Inhibited() override;
    bool AnnouncesEnd() const override;

public Q_SLOTS:
    Q_SCRIPTABLE uint Inhibit(const QString& application, const QString& reason);
    Q_SCRIPTABLE void UnInhibit(uint cookie);
    Q_SCRIPTABLE bool GetActive();
    Q_SCRIPTABLE void SimulateUserActivity();

private:
    struct Hold {
        uint cookie;
        QString caller; // its unique bus name
    };

    void CallerGone(const QString& caller);

    QDBusConnection m_bus;
    SaverInhibitEvents& m_events;
    QDBusServiceWatcher m_callers;
    std::vector<Hold> m_holds;
    uint m_lastCookie = 0;
    bool m_owned = false;
};

} // namespace host
