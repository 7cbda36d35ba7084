/*
 * Gives each test a window that records its messages, and undoes the hook state afterwards. The
 * counter lives in globals because a hook procedure is a plain function, so it must be reset by
 * hand between tests.
 */
#include "tests/hooklib/KestrixFixture.h"

#include "platform/win/Hooks.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowRegistry.h"

namespace kestrixtest {

namespace {

win::HHOOK g_counter = 0;
int g_counterCalls = 0;

// Passes the event on after counting it, so hooks older than the counter still run.
win::LRESULT CountingProc(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    ++g_counterCalls;
    return win::CallNextHookEx(g_counter, code, wParam, lParam);
}

} // namespace

void KestrixFixture::SetUp()
{
    SimMachine::SetUp();
    win::RegisterWindowProc(kWindow, [this](win::UINT msg, win::WPARAM, win::LPARAM) {
        m_windowMessages.push_back(msg);
        return win::LRESULT(0);
    });
}

void KestrixFixture::TearDown()
{
    INSTALLMOUSEHOOK(0, 0, 0, 0);
    INSTALLSOUNDHOOK(0);
    CHECKBRINGTOTOP();
    CHECKSOUND();
    win::UnhookWindowsHookEx(g_counter);
    g_counter = 0;
    g_counterCalls = 0;
    // Leftover messages are drained while kWindow still has its procedure. That procedure captures
    // this fixture, so it must be unregistered before the fixture is destroyed.
    while (win::PumpMessages() > 0) {
    }
    win::UnregisterWindowProc(kWindow);
    SimMachine::TearDown();
}

void KestrixFixture::InstallCounter(int idHook)
{
    g_counter = win::SetWindowsHookEx(idHook, CountingProc, 0, 0);
    ASSERT_NE(g_counter, 0u);
}

int KestrixFixture::CounterCalls() const
{
    return g_counterCalls;
}

void KestrixFixture::Retrieve(win::HWND hwnd, win::UINT message)
{
    ASSERT_EQ(win::PostMessage(hwnd, message, 0, 0), win::TRUE);
    win::PumpMessages();
}

} // namespace kestrixtest
