#pragma once
// logind's idle inhibitor locks (systemd-inhibit --what=idle): its BlockInhibited property names
// "idle" while one is held, and each change comes with a PropertiesChanged signal. logind is on
// the system bus; TESSALY_LOGIN1_BUS names another bus to find it on (a test's stand-in).
#include "platform/host/desktop/SaverInhibitor.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace host {

class SaverInhibitEvents;

class LogindIdleInhibitor : public QObject, public SaverInhibitor {
    Q_OBJECT

public:
    explicit LogindIdleInhibitor(SaverInhibitEvents& events);
    ~LogindIdleInhibitor() override;

    bool Inhibited() override;
    bool AnnouncesEnd() const override;

private Q_SLOTS:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void Ask();
    void Take(const QString& blockInhibited);

    QDBusConnection m_bus;
    SaverInhibitEvents& m_events;
    bool m_inhibited = false;
};

} // namespace host
