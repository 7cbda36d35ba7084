#pragma once
// The idle time from the Wayland compositor, over a connection of its own to WAYLAND_DISPLAY:
// ext-idle-notify-v1 where the compositor offers it, else org_kde_kwin_idle. One notification
// is armed for the watched delay; the compositor says when the user has been idle that long and
// when they are back. The connection's socket is watched on Qt's event loop, so nothing waits on
// it. Built into a module of its own, so that the Wayland client library is loaded only when
// this is chosen.
#include "platform/host/IdleTime.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <memory>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

namespace host {

class WaylandIdleTime : public IdleTime {
public:
    WaylandIdleTime();
    ~WaylandIdleTime() override;
    WaylandIdleTime(const WaylandIdleTime&) = delete;
    WaylandIdleTime& operator=(const WaylandIdleTime&) = delete;

    // False when no compositor answers, or it offers neither protocol or no seat.
    bool Usable() const override;
    void Watch(std::uint64_t delayMs, std::function<void()> changed) override;
    std::optional<std::uint64_t> IdleMs() override;
    // The compositor's own blanking is its own; XWayland does not blank.
    void HoldOwnBlanking(bool) override {}
    // The protocol in use.
    const char* Name() const override;

private:
    static void Global(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    void Notify(bool idle);
    void ReleaseNotification();
    void Dispatch();

    wl_display* m_display = nullptr;
    wl_registry* m_registry = nullptr;
    wl_seat* m_seat = nullptr;
    ext_idle_notifier_v1* m_notifier = nullptr;
    org_kde_kwin_idle* m_kdeIdle = nullptr;
    // The one notification armed, of whichever protocol is in use.
    ext_idle_notification_v1* m_notification = nullptr;
    org_kde_kwin_idle_timeout* m_kdeTimeout = nullptr;
    std::unique_ptr<QSocketNotifier> m_readable;
    std::uint64_t m_delayMs = 0;
    std::function<void()> m_changed;
    // Runs from the compositor's word that the user has been idle for the delay; invalid while not.
    QElapsedTimer m_idleFor;
};

} // namespace host
