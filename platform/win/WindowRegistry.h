#pragma once
// The window procedures of the layer's windows, by window handle: where DispatchMessage (and so
// every message drained from the queue) delivers.
#include "platform/types/WinTypes.h"

#include <functional>

namespace win {

using WindowProc = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Replaces any procedure the window had; an empty procedure unregisters.
void RegisterWindowProc(HWND hwnd, WindowProc proc);
void UnregisterWindowProc(HWND hwnd);
// The window procedure's result; 0 for a window without one, which drops the message.
LRESULT DispatchMessage(const MSG* msg);
// Calls the window's procedure at once, past the queue and its hooks; 0 for a window without one.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace win
