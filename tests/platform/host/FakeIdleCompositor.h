#pragma once
// A Wayland compositor of nothing but a seat and the idle protocols chosen, for a test of one
// client: served on a thread of its own over a socket pair whose client end the test hands on in
// WAYLAND_SOCKET. It records each idle notification asked for, and sends "idle" and "resumed"
// to the newest one when the test says so.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct wl_client;
struct wl_display;
struct wl_event_source;
struct wl_resource;

namespace hosttest {

class FakeIdleCompositor {
public:
    struct Notification {
        std::string protocol; // "ext" or "kde"
        std::uint32_t timeoutMs = 0;
        bool released = false;
        bool operator==(const Notification&) const = default;
    };

    FakeIdleCompositor(bool offerExt, bool offerKde);
    ~FakeIdleCompositor();
    FakeIdleCompositor(const FakeIdleCompositor&) = delete;
    FakeIdleCompositor& operator=(const FakeIdleCompositor&) = delete;

    // The client's end, for WAYLAND_SOCKET; the client takes it over.
    int ClientFd() const { return m_clientFd; }
    // Every notification asked for so far, in order.
    std::vector<Notification> Notifications();
    // Sends "idle" (true) or "resumed" to the newest notification not released; waits until sent.
    void Send(bool idle);

private:
    static void BindSeat(wl_client* client, void* self, std::uint32_t version, std::uint32_t id);
    static void BindExt(wl_client* client, void* self, std::uint32_t version, std::uint32_t id);
    static void BindKde(wl_client* client, void* self, std::uint32_t version, std::uint32_t id);
    void Made(wl_resource* notification, const char* protocol, std::uint32_t timeoutMs);
    void Released(wl_resource* notification);
    void SendQueued();

    wl_display* m_display = nullptr;
    int m_clientFd = -1;
    int m_wakeFd = -1;
    wl_event_source* m_wake = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_sent;
    std::vector<Notification> m_notifications;
    std::vector<wl_resource*> m_resources; // beside m_notifications, null once released
    std::deque<bool> m_queue;
    std::thread m_thread;
};

} // namespace hosttest
