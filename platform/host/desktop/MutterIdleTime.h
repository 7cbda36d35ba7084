#pragma once
// The idle time from GNOME's compositor, through its idle monitor on the session bus
// (org.gnome.Mutter.IdleMonitor): one idle watch for the watched delay, and once it has fired a
// user-active watch, which the monitor fires once at the next input and then drops, so a new one
// is added after every idle period. Watches go with the compositor, so they are added again when
// the monitor's name gets a new owner (GNOME's shell restarted). The bus's messages come on Qt's
// event loop.
#include "platform/host/IdleTime.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QObject>

namespace host {

class MutterIdleTime : public QObject, public IdleTime {
    Q_OBJECT

public:
    // Usable when the monitor's name has an owner on `bus`.
    explicit MutterIdleTime(QDBusConnection bus);
    ~MutterIdleTime() override;

    bool Usable() const override;
    void Watch(std::uint64_t delayMs, std::function<void()> changed) override;
    std::optional<std::uint64_t> IdleMs() override;
    // GNOME keeps its own blanking; it is its session's, not ours to hold.
    void HoldOwnBlanking(bool) override {}
    const char* Name() const override;

private slots:
    void WatchFired(uint watch);

private:
    void Arm();
    // The watch's number, nullopt when the monitor refused or did not answer.
    std::optional<uint> AddWatch(const char* method, const QList<QVariant>& args);
    void RemoveWatch(std::optional<uint>& watch);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_owner;
    bool m_usable = false;
    std::uint64_t m_delayMs = 0;
    std::optional<uint> m_idleWatch;
    std::optional<uint> m_activeWatch;
    std::function<void()> m_changed;
    // Runs from the monitor's word that the user has been idle for the delay; invalid while not.
    QElapsedTimer m_idleFor;
};

} // namespace host
