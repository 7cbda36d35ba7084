#pragma once
// A recording stand-in of a desktop service's D-Bus interface on a test's private bus: it owns
// the name and path, keeps every call made to it and answers each with a reply of no value, or
// with an error once told to refuse. It serves from a thread of its own, so that a caller's
// blocking call from the test's thread is answered.
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QThread>

#include <mutex>
#include <string>
#include <vector>

namespace hosttest {

class RecordingService : public QDBusVirtualObject {
public:
    RecordingService(const std::string& busAddress, const QString& service, const QString& path);
    ~RecordingService() override;

    bool Ready() const { return m_ready; }
    std::vector<QDBusMessage> Calls() const;
    // Every later call is answered with this error.
    void Refuse(const QString& errorName);

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QString introspect(const QString& path) const override;

private:
    QThread m_thread;
    QString m_connectionName;
    QString m_service;
    bool m_ready = false;
    mutable std::mutex m_mutex;
    std::vector<QDBusMessage> m_calls;
    QString m_refusal;
};

} // namespace hosttest
