/*
 * Checks how posted messages travel from PostMessage through the WH_GETMESSAGE hook chain to a
 * window procedure, and when they do so. Posting only queues a message. A drain, started either by
 * PumpMessages or by a Qt event loop, handles it later. The hook and the window procedures append
 * to one shared log, so the order of its entries is the order of delivery. Tests that want the Qt
 * path create a TestApplication before they post; the others pump by hand. What is left in the
 * queue could reach the next test, so the fixture empties it on the way out.
 */
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowRegistry.h"
#include "tests/platform/hooks/HookFixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gmock/gmock.h>

#include <string>
#include <thread>

namespace hooktest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The log prints handles in decimal: 0x2001 appears as 8193, 0x2002 as 8194 and 0x2FFF as 12287.
constexpr win::HWND kWindow = 0x2001;
constexpr win::HWND kOtherWindow = 0x2002;
// No test gives this handle a procedure, so its messages pass the hook and are then dropped.
constexpr win::HWND kNoWindow = 0x2FFF;

// A QCoreApplication for one test; it counts the queued invocations (drains) that its event
// loop delivers, to whichever object the queue schedules them on.
class TestApplication : public QObject {
public:
    // A filter on the application object sees the events of the other objects in its thread too,
    // so the receiver of a drain need not be known here.
    TestApplication() : m_app(m_argc, m_argv) { m_app.installEventFilter(this); }
    int Drains() const { return m_drains; }
    // Runs a real event loop until done() holds; false after a generous upper bound.
    bool RunUntil(const std::function<bool()>& done)
    {
        QEventLoop loop;
        QTimer poll;
        // Polling each millisecond lets done() be a plain condition that need not signal its own
        // change.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(1);
        // The loop is the context object of this timer, so when done() holds first, the pending
        // quit is dropped together with the loop.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        // Asked once more because the loop may have ended through the time limit.
        return done();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        (void)watched;
        // Qt delivers a queued invocation as a MetaCall event.
        if (event->type() == QEvent::MetaCall)
            ++m_drains;
        // Returning true would swallow the event, and the drain would be counted but not run.
        return false;
    }

private:
    // The argument members stand before m_app because members are built in this order and
    // QCoreApplication keeps referring to argc and argv for as long as it lives.
    int m_argc = 1;
    char m_name[16] = "queue-test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_app;
    int m_drains = 0;
};

class MessageQueueTest : public HookFixture {
protected:
    // Pumps until a drain handles nothing, since a handled message may post another that waits for
    // the next drain. The procedures capture this fixture, so they are unregistered before it goes
    // away.
    void TearDown() override
    {
        while (win::PumpMessages() > 0) {
        }
        win::UnregisterWindowProc(kWindow);
        win::UnregisterWindowProc(kOtherWindow);
        HookFixture::TearDown();
    }

    // Registers a window that logs "hwnd:message" for each message it receives.
    void LoggingWindow(win::HWND hwnd, std::function<void(win::UINT)> also = nullptr)
    {
        // The entry is logged before the extra action runs, so whatever that action posts can only
        // appear after it.
        win::RegisterWindowProc(hwnd, [this, hwnd, also](win::UINT msg, win::WPARAM, win::LPARAM) {
            m_log.push_back("window " + std::to_string(hwnd) + ":" + std::to_string(msg));
            if (also)
                also(msg);
            return win::LRESULT(0);
        });
    }

    void LoggingGetMessageHook()
    {
        // The handle is looked up at call time, because Install has not yet returned it when this
        // body is created.
        Install(0, win::WH_GETMESSAGE, [this](std::int16_t code, win::WPARAM wParam, win::LPARAM lParam) {
            const auto* msg = reinterpret_cast<const win::MSG*>(lParam);
            m_log.push_back("hook " + std::to_string(msg->hwnd) + ":" + std::to_string(msg->message));
            // Kept as a copy so that the fields can be checked after the pump.
            m_seen.push_back(*msg);
            return win::CallNextHookEx(Handle(0), code, wParam, lParam);
        });
    }

    std::vector<std::string> m_log;
    std::vector<win::MSG> m_seen;
};

// With WM_USER as 1024 and MM_WOM_DONE as 957, the log must alternate hook and window for each
// message. Two hook entries in a row would mean the whole batch was filtered before any dispatch.
// The time field must carry the tick count set before posting, 4321.
TEST_F(MessageQueueTest, EveryMessagePassesTheGetMessageChainBeforeItsWindow)
{
    LoggingWindow(kWindow);
    LoggingGetMessageHook();
    m_host.SetTickCount(4321);

    EXPECT_EQ(win::PostMessage(kWindow, win::WM_USER, 7, 0x12345678), win::TRUE);
    EXPECT_EQ(win::PostMessage(kWindow, win::MM_WOM_DONE, 8, 9), win::TRUE);
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_EQ(win::PumpMessages(), 2);

    EXPECT_THAT(m_log, ElementsAre("hook 8193:1024", "window 8193:1024", "hook 8193:957", "window 8193:957"));
    ASSERT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_seen[0].hwnd, kWindow);
    EXPECT_EQ(m_seen[0].wParam, 7);
    EXPECT_EQ(m_seen[0].lParam, 0x12345678);
    EXPECT_EQ(m_seen[0].time, 4321u);
    EXPECT_EQ(Calls()[0].code, win::HC_ACTION);
}

// The pump counts 3 although only two windows answer: the message for 12287 is still taken from
// the queue and shown to the hook.
TEST_F(MessageQueueTest, EachMessageReachesOnlyItsOwnWindowAndUnknownWindowsLoseTheirs)
{
    LoggingWindow(kWindow);
    LoggingWindow(kOtherWindow);
    LoggingGetMessageHook();

    win::PostMessage(kOtherWindow, win::WM_TIMER, 0, 0);
    win::PostMessage(kNoWindow, win::WM_CLOSE, 0, 0);
    win::PostMessage(kWindow, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(win::PumpMessages(), 3);

    EXPECT_THAT(m_log, ElementsAre("hook 8194:275", "window 8194:275", "hook 12287:16", "hook 8193:16",
                                   "window 8193:16"));
}

// The procedure is looked up when the message is dispatched, not when it is posted. The first
// message therefore reaches the replacement, and the second reaches nobody.
TEST_F(MessageQueueTest, ReplacedAndUnregisteredProceduresTakeEffectAtDispatch)
{
    int replaced = 0;
    LoggingWindow(kWindow);
    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    win::RegisterWindowProc(kWindow, [&](win::UINT, win::WPARAM, win::LPARAM) { return win::LRESULT(++replaced); });
    win::PumpMessages();
    EXPECT_EQ(replaced, 1);
    EXPECT_THAT(m_log, IsEmpty());

    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    win::UnregisterWindowProc(kWindow);
    win::PumpMessages();
    EXPECT_EQ(replaced, 1);
}

// Handling 1024 posts 1025, yet the first pump returns 1 and leaves the new message for the
// second. A procedure that keeps posting thus cannot hold one drain forever.
TEST_F(MessageQueueTest, MessagePostedDuringADrainWaitsForTheNextDrain)
{
    LoggingWindow(kWindow, [](win::UINT msg) {
        if (msg == win::WM_USER)
            win::PostMessage(kWindow, win::WM_USER + 1, 0, 0);
    });

    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    EXPECT_EQ(win::PumpMessages(), 1);
    EXPECT_THAT(m_log, ElementsAre("window 8193:1024"));
    EXPECT_EQ(win::PumpMessages(), 1);
    EXPECT_THAT(m_log, ElementsAre("window 8193:1024", "window 8193:1025"));
    EXPECT_EQ(win::PumpMessages(), 0);
}

// The refused post must leave no trace: the pump returns exactly the limit, not one more. The
// final post shows that draining makes room again.
TEST_F(MessageQueueTest, FullQueueRefusesPostsUntilDrained)
{
    for (std::size_t i = 0; i < win::kMessageQueueLimit; ++i)
        ASSERT_EQ(win::PostMessage(kNoWindow, win::WM_USER, 0, 0), win::TRUE) << i;
    EXPECT_EQ(win::PostMessage(kNoWindow, win::WM_USER, 0, 0), win::FALSE);
    EXPECT_EQ(win::PumpMessages(), int(win::kMessageQueueLimit));
    EXPECT_EQ(win::PostMessage(kNoWindow, win::WM_USER, 0, 0), win::TRUE);
}

// The procedure removes its own registration while it is still running. The second message,
// already queued by then, finds no procedure, so the count stays at 1.
TEST_F(MessageQueueTest, WindowProcedureMayUnregisterItselfWhileHandlingAMessage)
{
    int calls = 0;
    win::RegisterWindowProc(kWindow, [&](win::UINT, win::WPARAM, win::LPARAM) {
        ++calls;
        win::UnregisterWindowProc(kWindow);
        return win::LRESULT(0);
    });
    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    win::PumpMessages();
    EXPECT_EQ(calls, 1);
}

// Only the first of the three posts may schedule a drain; the other two join it, hence three
// messages but one MetaCall.
TEST_F(MessageQueueTest, EventLoopDrainsPostedMessagesInOneCoalescedDrain)
{
    TestApplication app;
    LoggingWindow(kWindow);
    LoggingGetMessageHook();

    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    win::PostMessage(kWindow, win::WM_USER + 1, 0, 0);
    win::PostMessage(kWindow, win::WM_USER + 2, 0, 0);
    EXPECT_THAT(m_log, IsEmpty());
    QCoreApplication::processEvents();

    EXPECT_THAT(m_log, ElementsAre("hook 8193:1024", "window 8193:1024", "hook 8193:1025", "window 8193:1025",
                                   "hook 8193:1026", "window 8193:1026"));
    EXPECT_EQ(app.Drains(), 1);
}

// Each message below WM_USER + 3 posts its successor, so 1024 leads to 1027 in four messages. Each
// successor waits for a drain of its own, which makes four drains.
TEST_F(MessageQueueTest, EventLoopHandlesMessagesPostedDuringADrainInALaterDrain)
{
    TestApplication app;
    LoggingWindow(kWindow, [](win::UINT msg) {
        if (msg < win::WM_USER + 3)
            win::PostMessage(kWindow, msg + 1, 0, 0);
    });

    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    ASSERT_TRUE(app.RunUntil([&] { return m_log.size() == 4; }));

    EXPECT_THAT(m_log, ElementsAre("window 8193:1024", "window 8193:1025", "window 8193:1026", "window 8193:1027"));
    EXPECT_EQ(app.Drains(), 4);
}

// A default-constructed thread id belongs to no thread, so it marks the message as not handled
// yet. Joining the poster first means that the message is already queued when the loop starts.
TEST_F(MessageQueueTest, MessagePostedFromAnotherThreadIsHandledOnTheLoopThread)
{
    TestApplication app;
    std::thread::id handledOn;
    win::RegisterWindowProc(kWindow, [&](win::UINT, win::WPARAM, win::LPARAM) {
        handledOn = std::this_thread::get_id();
        return win::LRESULT(0);
    });

    std::thread poster([] { win::PostMessage(kWindow, win::MM_WOM_DONE, 0, 0); });
    poster.join();
    ASSERT_TRUE(app.RunUntil([&] { return handledOn != std::thread::id(); }));
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

// The first application dies with a drain still pending, but the message stays queued. The post
// under the second application must schedule afresh; if the queue still believed a drain was on
// its way, neither message would arrive.
TEST_F(MessageQueueTest, DrainLostWithItsApplicationIsScheduledAgainOnTheNext)
{
    LoggingWindow(kWindow);
    {
        TestApplication first;
        win::PostMessage(kWindow, win::WM_USER, 0, 0);
    }
    EXPECT_THAT(m_log, IsEmpty());

    TestApplication second;
    win::PostMessage(kWindow, win::WM_USER + 1, 0, 0);
    QCoreApplication::processEvents();
    EXPECT_THAT(m_log, ElementsAre("window 8193:1024", "window 8193:1025"));
}

// An application left over from another test could drain the queue itself, so its absence is
// asserted first.
TEST_F(MessageQueueTest, WithoutAnApplicationOnlyAPumpDrains)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    LoggingWindow(kWindow);
    win::PostMessage(kWindow, win::WM_USER, 0, 0);
    EXPECT_THAT(m_log, IsEmpty());
    EXPECT_EQ(win::PumpMessages(), 1);
    EXPECT_THAT(m_log, ElementsAre("window 8193:1024"));
}

} // namespace
} // namespace hooktest
