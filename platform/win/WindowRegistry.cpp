/*
 * Delivers messages to the window procedures kept in the current platform context. DispatchMessage
 * looks the procedure up by handle and runs it in the caller's thread; SendMessage packs its
 * arguments into a MSG and takes the same path.
 */
#include "platform/win/WindowRegistry.h"

#include "platform/context/PlatformContext.h"
#include "platform/win/WindowProcs.h"

namespace win {

namespace {

WindowProcs& Procs() { return platform::PlatformContext::Current().Procs(); }

} // namespace

void RegisterWindowProc(HWND hwnd, WindowProc proc) { Procs().Set(hwnd, std::move(proc)); }

void UnregisterWindowProc(HWND hwnd) { Procs().Remove(hwnd); }

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A copy: the procedure may unregister or replace itself while it runs.
    const WindowProc proc = Procs().Find(msg->hwnd);
    if (!proc)
        return 0;
    return proc(msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The fields not set below stay zero; the procedure gets only the message and its two
    // parameters.
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return DispatchMessage(&msg);
}

} // namespace win
