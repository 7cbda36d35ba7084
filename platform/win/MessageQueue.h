#pragma once
// The layer's one message queue. A drain takes each message in turn through the WH_GETMESSAGE
// chain (HC_ACTION, lParam pointing to the MSG) and then to its window's procedure; messages for
// a window without one are dropped after the chain. While a QCoreApplication exists, posting
// schedules one drain on its event loop (at most one pending); PumpMessages drains at once.
// A drain handles only the messages queued when it starts; later ones wait for the next drain,
// so a window that keeps posting never starves the Qt event loop.
#include "platform/types/WinTypes.h"

#include <QCoreApplication>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace win {

// Any thread may post. FALSE when the queue already holds kMessageQueueLimit messages.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// One drain on the calling thread, for code without an event loop; the number of messages handled.
int PumpMessages();

constexpr std::size_t kMessageQueueLimit = 8192;

class MessageQueue {
public:
    bool Post(const MSG& msg);
    // `scheduled` for the drain the event loop runs, which ends the pending one.
    int Drain(bool scheduled);

private:
    struct Queued {
        MSG msg;
        std::uint64_t serial;
    };

    bool Take(std::uint64_t end, MSG& msg);
    // Called with the mutex held.
    void ScheduleDrain();

    std::mutex m_mutex;
    std::deque<Queued> m_queue;
    std::uint64_t m_nextSerial = 0;
    bool m_drainPending = false;
    QCoreApplication* m_watchedApp = nullptr;
    // The receiver of the scheduled drain and of the application's end: a queue that goes
    // takes its pending drain and its connection with it.
    QObject m_receiver;
};

} // namespace win
