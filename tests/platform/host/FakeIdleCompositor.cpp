/*
 * Runs a Wayland server inside the test process, with its event loop on a second thread. Client
 * requests arrive on that thread through the Bind functions and end in Made and Released, which
 * keep the list of notifications. Calls from the test go the other way: Send queues a value, wakes
 * the loop through an eventfd and blocks until SendQueued has posted the events from the loop's
 * thread. m_mutex guards the lists and the queue that both threads touch.
 */
#include "tests/platform/host/FakeIdleCompositor.h"

#include "ext-idle-notify-v1-server-protocol.h"
#include "kde-idle-server-protocol.h"

#include <wayland-server.h>

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hosttest {

namespace {

// Works only for resources given the compositor as user data; the seat is given none.
FakeIdleCompositor* Self(wl_resource* resource) { return static_cast<FakeIdleCompositor*>(wl_resource_get_user_data(resource)); }

void DestroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

} // namespace

FakeIdleCompositor::FakeIdleCompositor(bool offerExt, bool offerKde)
{
    m_display = wl_display_create();
    int fds[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    m_clientFd = fds[1];
    wl_client_create(m_display, fds[0]);
    wl_global_create(m_display, &wl_seat_interface, 1, this, &BindSeat);
    if (offerExt)
        wl_global_create(m_display, &ext_idle_notifier_v1_interface, 1, this, &BindExt);
    if (offerKde)
        wl_global_create(m_display, &org_kde_kwin_idle_interface, 1, this, &BindKde);
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    m_wake = wl_event_loop_add_fd(
        wl_display_get_event_loop(m_display), m_wakeFd, WL_EVENT_READABLE,
        [](int fd, std::uint32_t, void* self) {
            std::uint64_t count = 0;
            (void)read(fd, &count, sizeof count);
            static_cast<FakeIdleCompositor*>(self)->SendQueued();
            return 0;
        },
        this);
    // Started last, so the globals and the wake source are in place before the loop can serve a
    // client.
    m_thread = std::thread([this] { wl_display_run(m_display); });
}

FakeIdleCompositor::~FakeIdleCompositor()
{
    wl_display_terminate(m_display);
    // The loop must have ended before its sources and clients are taken apart here. Destroying the
    // clients still runs Released for live notifications, so the lists and the mutex must exist
    // until then.
    m_thread.join();
    wl_event_source_remove(m_wake);
    wl_display_destroy_clients(m_display);
    wl_display_destroy(m_display);
    close(m_wakeFd);
}

std::vector<FakeIdleCompositor::Notification> FakeIdleCompositor::Notifications()
{
    const std::lock_guard lock(m_mutex);
    return m_notifications;
}

void FakeIdleCompositor::Send(bool idle)
{
    std::unique_lock lock(m_mutex);
    m_queue.push_back(idle);
    const std::uint64_t one = 1;
    (void)write(m_wakeFd, &one, sizeof one);
    // The wait gives up the mutex, which SendQueued needs to drain the queue. Several wake-ups may
    // merge into one read of the eventfd, so an empty queue is the sign of completion.
    m_sent.wait(lock, [this] { return m_queue.empty(); });
}

void FakeIdleCompositor::SendQueued()
{
    const std::lock_guard lock(m_mutex);
    for (const bool idle : m_queue) {
        // Walks from newest to oldest, past released slots: with {a, b, null} the event goes to b.
        // If none is live, the value is dropped and Send still returns.
        for (std::size_t i = m_resources.size(); i-- > 0;) {
            wl_resource* resource = m_resources[i];
            if (!resource)
                continue;
            // Both protocols: event 0 is "idle", event 1 "resumed".
            wl_resource_post_event(resource, idle ? 0 : 1);
            break;
        }
    }
    m_queue.clear();
    // Posted events sit in a buffer, so they are flushed before the waiting test is woken.
    wl_display_flush_clients(m_display);
    m_sent.notify_all();
}

void FakeIdleCompositor::BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id)
{
    // Static because libwayland keeps the pointer, not a copy.
    static const struct wl_seat_interface seat{nullptr, nullptr, nullptr, &DestroyResource};
    wl_resource_set_implementation(wl_resource_create(client, &wl_seat_interface, int(version), id), &seat, nullptr, nullptr);
}

void FakeIdleCompositor::BindExt(wl_client* client, void* self, std::uint32_t version, std::uint32_t id)
{
    static const struct ext_idle_notifier_v1_interface notifier{
        &DestroyResource, [](wl_client* client, wl_resource* resource, std::uint32_t id, std::uint32_t timeout, wl_resource*) {
            wl_resource* notification = wl_resource_create(client, &ext_idle_notification_v1_interface, 1, id);
            static const struct ext_idle_notification_v1_interface requests{&DestroyResource};
            // The destructor callback runs on an explicit destroy and on a client's disconnect
            // alike, so both mark the notification released.
            wl_resource_set_implementation(notification, &requests, Self(resource),
                                           [](wl_resource* r) { Self(r)->Released(r); });
            Self(resource)->Made(notification, "ext", timeout);
        }};
    wl_resource_set_implementation(wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id), &notifier,
                                   self, nullptr);
}

void FakeIdleCompositor::BindKde(wl_client* client, void* self, std::uint32_t version, std::uint32_t id)
{
    static const struct org_kde_kwin_idle_interface idle{
        // Here the seat comes before the timeout, the reverse of the ext request.
        [](wl_client* client, wl_resource* resource, std::uint32_t id, wl_resource*, std::uint32_t timeout) {
            wl_resource* notification = wl_resource_create(client, &org_kde_kwin_idle_timeout_interface, 1, id);
            static const struct org_kde_kwin_idle_timeout_interface requests{&DestroyResource,
                                                                              [](wl_client*, wl_resource*) {}};
            wl_resource_set_implementation(notification, &requests, Self(resource),
                                           [](wl_resource* r) { Self(r)->Released(r); });
            Self(resource)->Made(notification, "kde", timeout);
        }};
    wl_resource_set_implementation(wl_resource_create(client, &org_kde_kwin_idle_interface, int(version), id), &idle, self,
                                   nullptr);
}

void FakeIdleCompositor::Made(wl_resource* notification, const char* protocol, std::uint32_t timeoutMs)
{
    const std::lock_guard lock(m_mutex);
    m_notifications.push_back({protocol, timeoutMs, false});
    m_resources.push_back(notification);
}

void FakeIdleCompositor::Released(wl_resource* notification)
{
    const std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_resources.size(); ++i)
        if (m_resources[i] == notification) {
            // The slot is emptied, not erased, so both vectors keep matching indexes. It also
            // stops a later resource at the same address from matching this entry.
            m_resources[i] = nullptr;
            m_notifications[i].released = true;
        }
}

} // namespace hosttest
