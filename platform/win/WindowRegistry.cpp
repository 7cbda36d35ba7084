#include "platform/win/WindowRegistry.h"

#include <mutex>
#include <unordered_map>

namespace win {

namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<HWND, WindowProc> procs;
};

Registry& Windows()
{
    // Never destroyed: an exit() from inside a library runs static destructors while windows still use it.
    static Registry& registry = *new Registry;
    return registry;
}

} // namespace

void RegisterWindowProc(HWND hwnd, WindowProc proc)
{
    if (!proc) {
        UnregisterWindowProc(hwnd);
        return;
    }
    std::lock_guard lock(Windows().mutex);
    Windows().procs[hwnd] = std::move(proc);
}

void UnregisterWindowProc(HWND hwnd)
{
    std::lock_guard lock(Windows().mutex);
    Windows().procs.erase(hwnd);
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    WindowProc proc;
    {
        std::lock_guard lock(Windows().mutex);
        const auto found = Windows().procs.find(msg->hwnd);
        if (found == Windows().procs.end())
            return 0;
        // A copy: the procedure may unregister or replace itself while it runs.
        proc = found->second;
    }
    return proc(msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return DispatchMessage(&msg);
}

} // namespace win
