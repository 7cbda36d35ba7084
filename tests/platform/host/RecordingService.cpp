/*
 * Records the D-Bus method calls made to a registered name and path, and answers each one. The
 * constructor moves the object to its own thread before registering it, so calls reach
 * handleMessage there, while a test uses Calls and Refuse from its own thread; m_mutex guards the
 * recorded calls and the refusal they share. The destructor leaves the bus first and then stops
 * the thread.
 */
#include "tests/platform/host/RecordingService.h"

#include <QDBusConnection>

namespace hosttest {

RecordingService::RecordingService(const std::string& busAddress, const QString& service, const QString& path)
    : m_connectionName("stand-in " + service), m_service(service)
{
    m_thread.start();
    moveToThread(&m_thread);
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(busAddress), m_connectionName);
    m_ready = connection.isConnected() && connection.registerVirtualObject(path, this)
        && connection.registerService(service);
}

RecordingService::~RecordingService()
{
    QDBusConnection connection(m_connectionName);
    connection.unregisterService(m_service);
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_thread.quit();
    m_thread.wait();
}

std::vector<QDBusMessage> RecordingService::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void RecordingService::Refuse(const QString& errorName)
{
    std::lock_guard lock(m_mutex);
    m_refusal = errorName;
}

bool RecordingService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    QString refusal;
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(message);
        // Copied under the lock, so that the reply is sent without holding it.
        refusal = m_refusal;
    }
    connection.send(refusal.isEmpty() ? message.createReply() : message.createErrorReply(refusal, "refused"));
    return true;
}

QString RecordingService::introspect(const QString&) const { return {}; }

} // namespace hosttest
