/*
 * Measures how long the user has been idle from two words of the compositor, idle and resumed. The
 * constructor connects and binds the globals it needs, Watch arms one notification for a delay,
 * and the socket notifier runs Dispatch, which leads through the listeners to Notify. Notify
 * starts or invalidates the timer that IdleMs reads, then calls the watcher's callback. All of it
 * hangs on the single connection, so protocol objects are released before it is closed.
 */
#include "platform/host/desktop/WaylandIdleTime.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"
#include "platform/LogCategories.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace host {

WaylandIdleTime::WaylandIdleTime()
{
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        qCInfo(lcSession) << "no Wayland compositor answers";
        return;
    }
    static const wl_registry_listener registryListener{&WaylandIdleTime::Global,
                                                       [](void*, wl_registry*, std::uint32_t) {}};
    m_registry = wl_display_get_registry(m_display);
    // Global runs inside the round trip below, so the seat and the managers are set only after it,
    // and Usable means nothing earlier.
    wl_registry_add_listener(m_registry, &registryListener, this);
    if (wl_display_roundtrip(m_display) < 0)
        qCWarning(lcSession) << "the Wayland compositor's globals could not be read";
    // Without a usable protocol the socket is not watched; what was bound stays until the
    // destructor releases it.
    if (!Usable())
        return;
    m_readable = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display), QSocketNotifier::Read);
    QObject::connect(m_readable.get(), &QSocketNotifier::activated, [this] { Dispatch(); });
}

WaylandIdleTime::~WaylandIdleTime()
{
    // The socket notifier goes first, because its descriptor is closed by the disconnect at the
    // end. The notification follows, ahead of the manager and seat it was made from.
    m_readable.reset();
    ReleaseNotification();
    if (m_notifier)
        ext_idle_notifier_v1_destroy(m_notifier);
    if (m_kdeIdle)
        org_kde_kwin_idle_destroy(m_kdeIdle);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_display)
        wl_display_disconnect(m_display);
}

// The seat is needed with either protocol, as both requests in Watch name the seat whose input
// counts.
bool WaylandIdleTime::Usable() const { return m_display && m_seat && (m_notifier || m_kdeIdle); }

const char* WaylandIdleTime::Name() const
{
    if (!Usable())
        return "a Wayland idle protocol";
    // The same preference as in Watch: ext-idle-notify wins when both are offered.
    return m_notifier ? ext_idle_notifier_v1_interface.name : org_kde_kwin_idle_interface.name;
}

void WaylandIdleTime::Global(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                             std::uint32_t version)
{
    (void)version; // version 1 of each is all this uses
    // Each branch binds only while its member is null, so a second announcement of the same
    // interface does not overwrite, and leak, the first proxy.
    auto* idle = static_cast<WaylandIdleTime*>(self);
    // The first seat is the user's; a second one (rare) has its own idle time, not watched here.
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !idle->m_seat)
        idle->m_seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && !idle->m_notifier)
        idle->m_notifier =
            static_cast<ext_idle_notifier_v1*>(wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0 && !idle->m_kdeIdle)
        idle->m_kdeIdle = static_cast<org_kde_kwin_idle*>(wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

// The timer is changed before the callback runs, so a callback that asks IdleMs already sees the
// new state.
void WaylandIdleTime::Notify(bool idle)
{
    if (idle)
        m_idleFor.start();
    else
        m_idleFor.invalidate();
    if (m_changed)
        m_changed();
}

void WaylandIdleTime::Watch(std::uint64_t delayMs, std::function<void()> changed)
{
    // The callback is replaced even when the delay is unchanged; the armed notification then stays
    // and reports to the new one.
    m_changed = std::move(changed);
    if (!Usable() || delayMs == m_delayMs)
        return;
    // A new notification counts its time from when it is made, not from the last input.
    ReleaseNotification();
    // Set only after the release has invalidated the timer, since IdleMs adds this delay to the
    // time measured for it. Zero leaves nothing armed.
    m_delayMs = delayMs;
    if (m_delayMs == 0)
        return;
    // The protocols take 32-bit milliseconds; the delay's 16-bit seconds fit.
    const auto timeout = std::uint32_t(std::min<std::uint64_t>(m_delayMs, UINT32_MAX));
    // Both protocols' notifications say "idle" and then "resumed", and nothing else.
    if (m_notifier) {
        static const ext_idle_notification_v1_listener listener{
            [](void* self, ext_idle_notification_v1*) { static_cast<WaylandIdleTime*>(self)->Notify(true); },
            [](void* self, ext_idle_notification_v1*) { static_cast<WaylandIdleTime*>(self)->Notify(false); }};
        m_notification = ext_idle_notifier_v1_get_idle_notification(m_notifier, timeout, m_seat);
        ext_idle_notification_v1_add_listener(m_notification, &listener, this);
    } else {
        static const org_kde_kwin_idle_timeout_listener listener{
            [](void* self, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleTime*>(self)->Notify(true); },
            [](void* self, org_kde_kwin_idle_timeout*) { static_cast<WaylandIdleTime*>(self)->Notify(false); }};
        m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_kdeIdle, m_seat, timeout);
        org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &listener, this);
    }
    // Requests are only buffered until a flush. Without this one the compositor might not hear of
    // the notification, and no event would come to wake the loop.
    wl_display_flush(m_display);
}

std::optional<std::uint64_t> WaylandIdleTime::IdleMs()
{
    if (!m_idleFor.isValid())
        return std::nullopt;
    // The timer starts when the delay has already passed, so the delay is added: with 60000 ms
    // watched and 5000 ms on the timer the answer is 65000. Before the delay is reached there is
    // no answer at all.
    return m_delayMs + std::uint64_t(m_idleFor.elapsed());
}

void WaylandIdleTime::ReleaseNotification()
{
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    if (m_kdeTimeout)
        org_kde_kwin_idle_timeout_release(m_kdeTimeout);
    m_notification = nullptr;
    m_kdeTimeout = nullptr;
    // A destroyed notification can no longer say that the user is back, so the timer would
    // otherwise run on.
    m_idleFor.invalidate();
    if (m_display)
        wl_display_flush(m_display);
}

void WaylandIdleTime::Dispatch()
{
    // Readable, so this reads without waiting; it fails only when the compositor has gone.
    if (wl_display_dispatch(m_display) >= 0)
        return;
    qCWarning(lcSession) << "the Wayland compositor's connection ended; no idle time from it any more";
    // A closed socket stays readable, so an enabled notifier would fire again on every turn of the
    // event loop.
    m_readable->setEnabled(false);
    m_idleFor.invalidate();
}

} // namespace host

// The module's one entry, which the layer resolves when it opens the module.
extern "C" host::IdleTime* TessalyWaylandIdleTime() { return new host::WaylandIdleTime(); }
