// The layer's end of what a host reports, on the sim host: other copies' requests reach only
// this program's own windows, and input is stamped with the machine's tick count.
#include "platform/win/Hooks.h"
#include "platform/win/LayerEvents.h"
#include "platform/win/Window.h"
#include "tests/support/SimMachine.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

class LayerEventsTest : public testsupport::SimMachine {
protected:
    void TearDown() override
    {
        // The window is taken off the register while the sim machine still stands and m_window
        // still exists. The journal test registers no window, so there this is called with 0.
        win::UnregisterWindow(m_hwnd);
        SimMachine::TearDown();
    }

    QWidget m_window;
    win::HWND m_hwnd = 0;
};

TEST_F(LayerEventsTest, AnotherCopysRestoreReachesOnlyOurOwnWindows)
{
    m_hwnd = win::RegisterWindow(&m_window, "TForm");
    m_window.showMinimized();
    ASSERT_TRUE(m_window.isMinimized());
    // The host knows this window, but it never went through RegisterWindow, which is what makes it
    // foreign to the layer.
    m_host.AddWindow({0x7000, 0x4242, "TApplication", true, "C:\\OTHER.EXE"});

    m_layerEvents.WindowRequested(0x7000, host::WindowRequest::Restore);
    EXPECT_TRUE(m_host.WindowRequests().empty()) << "a foreign window is not sent the request again";

    m_layerEvents.WindowRequested(m_hwnd, host::WindowRequest::Restore);
    EXPECT_FALSE(m_window.isMinimized());
}

// A global, because the hook is a plain function with no room for a context; the test clears it
// before use.
std::vector<win::EVENTMSG> g_journal;

win::LRESULT Journal(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    // lParam is read as an EVENTMSG for HC_ACTION only, and copied, since the pointer is not kept
    // past the call.
    if (code == win::HC_ACTION)
        g_journal.push_back(*reinterpret_cast<const win::EVENTMSG*>(lParam));
    return win::CallNextHookEx(0, code, wParam, lParam);
}

TEST_F(LayerEventsTest, InputReachesTheJournalStampedWithTheMachinesTickCount)
{
    g_journal.clear();
    const win::HHOOK hook = win::SetWindowsHookEx(win::WH_JOURNALRECORD, Journal, 0, 0);
    m_host.SetTickCount(4321);
    m_host.InjectInput(win::WM_RBUTTONDOWN, 17, 23);
    // Unhooked before the first assertion, which would otherwise leave the hook in place on
    // failure.
    win::UnhookWindowsHookEx(hook);
    ASSERT_EQ(g_journal.size(), 1u);
    EXPECT_EQ(g_journal[0].message, win::WM_RBUTTONDOWN);
    EXPECT_EQ(g_journal[0].paramL, 17u);
    EXPECT_EQ(g_journal[0].paramH, 23u);
    EXPECT_EQ(g_journal[0].time, 4321u);
}

} // namespace
