#include "platform/host/desktop/LogindIdleInhibitor.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SaverInhibitEvents.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <cstdlib>

namespace host {

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kConnectionName = "tessaly-login1";

QDBusConnection LogindBus()
{
    if (const char* address = std::getenv("TESSALY_LOGIN1_BUS"); address && *address)
        return QDBusConnection::connectToBus(QString::fromUtf8(address), kConnectionName);
    return QDBusConnection::systemBus();
}

} // namespace

LogindIdleInhibitor::LogindIdleInhibitor(SaverInhibitEvents& events) : m_bus(LogindBus()), m_events(events)
{
    if (!m_bus.isConnected()) {
        qCInfo(lcSession) << "no system bus: logind's idle locks are not seen";
        return;
    }
    m_bus.connect(kService, kPath, kProperties, "PropertiesChanged", this,
                  SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    Ask();
}

LogindIdleInhibitor::~LogindIdleInhibitor()
{
    if (m_bus.name() == kConnectionName)
        QDBusConnection::disconnectFromBus(kConnectionName);
}

bool LogindIdleInhibitor::Inhibited() { return m_inhibited; }

bool LogindIdleInhibitor::AnnouncesEnd() const { return true; }

void LogindIdleInhibitor::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interface != kManager)
        return;
    if (const auto value = changed.find("BlockInhibited"); value != changed.end())
        Take(value->toString());
    else if (invalidated.contains("BlockInhibited"))
        Ask();
}

void LogindIdleInhibitor::Ask()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kProperties, "Get");
    call << QString(kManager) << QString("BlockInhibited");
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (reply.isError()) {
            qCInfo(lcSession) << "logind does not tell its locks:" << reply.error().message();
            return;
        }
        Take(reply.value().variant().toString());
    });
}

void LogindIdleInhibitor::Take(const QString& blockInhibited)
{
    // A colon-separated list of what is blocked: "shutdown:sleep:idle".
    const bool inhibited = blockInhibited.split(':').contains("idle");
    if (inhibited == m_inhibited)
        return;
    m_inhibited = inhibited;
    m_events.InhibitChanged();
}

} // namespace host
