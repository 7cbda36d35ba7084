#include "platform/host/desktop/MutterIdleTime.h"

#include "platform/LogCategories.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace host {

namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
// A watch is added as the user goes idle or comes back: an answer is quick, or none comes.
constexpr int kReplyTimeoutMs = 1000;

} // namespace

MutterIdleTime::MutterIdleTime(QDBusConnection bus)
    : m_bus(std::move(bus)), m_owner(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    const QDBusConnectionInterface* names = m_bus.isConnected() ? m_bus.interface() : nullptr;
    m_usable = names && names->isServiceRegistered(kService).value();
    if (m_usable)
        m_usable = m_bus.connect(kService, kPath, kInterface, QStringLiteral("WatchFired"), this, SLOT(WatchFired(uint)));
    // The old owner's watches went with it; the idle time counts afresh from the new one's.
    QObject::connect(&m_owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
                     [this](const QString&, const QString&, const QString& newOwner) {
                         m_idleWatch.reset();
                         m_activeWatch.reset();
                         m_idleFor.invalidate();
                         if (!newOwner.isEmpty())
                             Arm();
                     });
}

MutterIdleTime::~MutterIdleTime()
{
    RemoveWatch(m_idleWatch);
    RemoveWatch(m_activeWatch);
}

bool MutterIdleTime::Usable() const { return m_usable; }

const char* MutterIdleTime::Name() const { return "org.gnome.Mutter.IdleMonitor"; }

void MutterIdleTime::Watch(std::uint64_t delayMs, std::function<void()> changed)
{
    m_changed = std::move(changed);
    if (!m_usable || delayMs == m_delayMs)
        return;
    RemoveWatch(m_idleWatch);
    RemoveWatch(m_activeWatch);
    m_idleFor.invalidate();
    m_delayMs = delayMs;
    Arm();
}

void MutterIdleTime::Arm()
{
    // The monitor counts from the last input, so a user already idle that long is told at once.
    if (m_delayMs > 0)
        m_idleWatch = AddWatch("AddIdleWatch", {QVariant::fromValue(quint64(m_delayMs))});
}

std::optional<std::uint64_t> MutterIdleTime::IdleMs()
{
    if (!m_idleFor.isValid())
        return std::nullopt;
    return m_delayMs + std::uint64_t(m_idleFor.elapsed());
}

void MutterIdleTime::WatchFired(uint watch)
{
    if (watch == m_idleWatch) {
        m_idleFor.start();
        if (!m_activeWatch)
            m_activeWatch = AddWatch("AddUserActiveWatch", {});
    } else if (watch == m_activeWatch) {
        m_activeWatch.reset();
        m_idleFor.invalidate();
    } else {
        return;
    }
    if (m_changed)
        m_changed();
}

std::optional<uint> MutterIdleTime::AddWatch(const char* method, const QList<QVariant>& args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QString::fromLatin1(method));
    call.setArguments(args);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kReplyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
        qCWarning(lcSession) << "the idle monitor refused" << method << reply.errorMessage();
        return std::nullopt;
    }
    return reply.arguments().front().toUInt();
}

void MutterIdleTime::RemoveWatch(std::optional<uint>& watch)
{
    if (!watch)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("RemoveWatch"));
    call.setArguments({QVariant::fromValue(*watch)});
    m_bus.send(call);
    watch.reset();
}

} // namespace host
