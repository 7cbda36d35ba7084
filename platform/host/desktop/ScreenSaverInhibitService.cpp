/*
 * Keeps a list of holds, one for each accepted Inhibit call, and counts as inhibiting while the
 * list is not empty. A hold goes when its caller gives the cookie back or leaves the bus, which
 * the service watcher reports. The listener hears InhibitChanged when the list gains its first
 * hold or loses its last, not for those between. All of this depends on owning the bus name, which
 * the constructor settles once.
 */
#include "platform/host/desktop/ScreenSaverInhibitService.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SaverInhibitEvents.h"

#include <QDBusConnectionInterface>

#include <algorithm>

namespace host {

namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";
// Programs call either path; both are the same service.
constexpr const char* kPaths[] = {"/ScreenSaver", "/org/freedesktop/ScreenSaver"};

} // namespace

ScreenSaverInhibitService::ScreenSaverInhibitService(QDBusConnection bus, SaverInhibitEvents& events)
    : m_bus(std::move(bus)), m_events(events), m_callers(QString(), m_bus, QDBusServiceWatcher::WatchForUnregistration)
{
    QObject::connect(&m_callers, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& caller) { CallerGone(caller); });
    if (!m_bus.isConnected() || !m_bus.interface()) {
        qCInfo(lcSession) << "no session bus: programs cannot ask the saver to wait";
        return;
    }
    // The objects are registered before the name is asked for, so a program that sees the name
    // appear finds them answering.
    for (const char* path : kPaths)
        m_bus.registerObject(path, this, QDBusConnection::ExportScriptableSlots);
    // Without queueing, a name already taken is refused at once; queued, it could become ours
    // later while m_owned still said false.
    const auto reply = m_bus.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    m_owned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!m_owned) {
        for (const char* path : kPaths)
            m_bus.unregisterObject(path);
        qCInfo(lcSession) << kName << "belongs to another program of the session";
    }
}

ScreenSaverInhibitService::~ScreenSaverInhibitService()
{
    // Without the name the constructor has already taken the paths back, or never registered them.
    if (!m_owned)
        return;
    for (const char* path : kPaths)
        m_bus.unregisterObject(path);
    m_bus.interface()->unregisterService(kName);
}

bool ScreenSaverInhibitService::Inhibited() { return !m_holds.empty(); }

bool ScreenSaverInhibitService::AnnouncesEnd() const { return true; }

uint ScreenSaverInhibitService::Inhibit(const QString& application, const QString& reason)
{
    // message() is valid only while a bus call is handled; a direct call gets an empty caller,
    // which is not watched.
    const QString caller = calledFromDBus() ? message().service() : QString();
    // Cookies are never 0, which some programs take for "none".
    if (++m_lastCookie == 0)
        ++m_lastCookie;
    const bool first = m_holds.empty();
    // The hold is stored before the caller is looked up, so that CallerGone finds it and removes
    // it if the caller has left already. The cookie returned then names no hold.
    m_holds.push_back({m_lastCookie, caller});
    if (!caller.isEmpty()) {
        m_callers.addWatchedService(caller);
        // A caller that left before the watch began is heard of no more: asked after it, the
        // bus answers for it.
        if (!m_bus.interface()->isServiceRegistered(caller).value()) {
            CallerGone(caller);
            return m_lastCookie;
        }
    }
    qCInfo(lcSession) << "the saver waits for" << application << "(" << reason << ") cookie" << m_lastCookie;
    if (first)
        m_events.InhibitChanged();
    return m_lastCookie;
}

void ScreenSaverInhibitService::UnInhibit(uint cookie)
{
    const QString caller = calledFromDBus() ? message().service() : QString();
    // A cookie is given back by the program that holds it.
    const auto removed = std::erase_if(m_holds, [&](const Hold& h) { return h.cookie == cookie && h.caller == caller; });
    // The watch serves all holds of a caller: one with cookies 3 and 4 that gives back 3 stays
    // watched, so that leaving the bus still frees 4.
    if (removed && std::none_of(m_holds.begin(), m_holds.end(), [&](const Hold& h) { return h.caller == caller; }))
        m_callers.removeWatchedService(caller);
    // An unknown cookie, or one held by another caller, removes nothing and so announces nothing.
    if (removed && m_holds.empty())
        m_events.InhibitChanged();
}

bool ScreenSaverInhibitService::GetActive() { return m_events.SaverActive(); }

void ScreenSaverInhibitService::SimulateUserActivity() { m_events.UserActivity(); }

void ScreenSaverInhibitService::CallerGone(const QString& caller)
{
    m_callers.removeWatchedService(caller);
    const auto removed = std::erase_if(m_holds, [&](const Hold& h) { return h.caller == caller; });
    if (removed)
        qCInfo(lcSession) << caller << "left the bus with" << removed << "request(s) not to blank";
    if (removed && m_holds.empty())
        m_events.InhibitChanged();
}

} // namespace host
