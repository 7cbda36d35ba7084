/*
 * Numbers each message as it is posted, and lets a drain take only those numbered below the
 * counter it read at its start. The mutex guards the queue, the counter and the pending flag. It
 * is released before hooks and window procedures run, because they may post or pump themselves and
 * std::mutex cannot be locked twice by one thread.
 */
#include "platform/win/MessageQueue.h"

#include "platform/context/PlatformContext.h"
#include "platform/host/Host.h"
#include "platform/host/Machine.h"
#include "platform/win/Hooks.h"
#include "platform/win/WindowRegistry.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace win {

bool MessageQueue::Post(const MSG& msg)
{
    std::lock_guard lock(m_mutex);
    if (m_queue.size() >= kMessageQueueLimit)
        return false;
    m_queue.push_back({msg, m_nextSerial++});
    ScheduleDrain();
    return true;
}

int MessageQueue::Drain(bool scheduled)
{
    std::uint64_t end = 0;
    {
        std::lock_guard lock(m_mutex);
        // Only the scheduled drain ends the pending one; posts from here on schedule anew.
        if (scheduled)
            m_drainPending = false;
        // With serials 5 to 7 queued, end is 8; a message posted by one of their handlers gets 8
        // and stays for the next drain.
        end = m_nextSerial;
    }
    int handled = 0;
    try {
        for (MSG msg; Take(end, msg); ++handled) {
            CallHookChain(WH_GETMESSAGE, HC_ACTION, 0, reinterpret_cast<LPARAM>(&msg));
            DispatchMessage(&msg);
        }
    } catch (...) {
        // A throwing window procedure must not strand the messages behind it.
        std::lock_guard lock(m_mutex);
        if (!m_queue.empty())
            ScheduleDrain();
        throw;
    }
    return handled;
}

bool MessageQueue::Take(std::uint64_t end, MSG& msg)
{
    std::lock_guard lock(m_mutex);
    // Serials rise from front to back, so looking at the front one is enough.
    if (m_queue.empty() || m_queue.front().serial >= end)
        return false;
    msg = m_queue.front().msg;
    m_queue.pop_front();
    return true;
}

void MessageQueue::ScheduleDrain()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application the messages just stay queued, until PumpMessages or a post made once
    // there is one.
    if (m_drainPending || !app)
        return;
    if (app != m_watchedApp) {
        m_watchedApp = app;
        // An application that goes drops its posted events, the pending drain among them.
        QObject::connect(app, &QObject::destroyed, &m_receiver, [this] {
            // Forgetting the application makes the next one connect afresh, even if it has the
            // same address.
            std::lock_guard lock(m_mutex);
            m_drainPending = false;
            m_watchedApp = nullptr;
        }, Qt::DirectConnection);
    }
    m_drainPending = true;
    // Queued, so the drain never runs inside this call, where the mutex is held, and runs on the
    // receiver's thread whichever thread posted.
    QMetaObject::invokeMethod(&m_receiver, [this] { Drain(true); }, Qt::QueuedConnection);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto& context = platform::PlatformContext::Current();
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = context.Host().System().TickCount();
    return context.Queue().Post(msg) ? TRUE : FALSE;
}

int PumpMessages()
{
    return platform::PlatformContext::Current().Queue().Drain(false);
}

} // namespace win
