#pragma once
// The window procedures of the layer's windows by handle; any thread may look one up.
#include "platform/win/WindowRegistry.h"

#include <mutex>
#include <unordered_map>

namespace win {

class WindowProcs {
public:
    // An empty procedure removes the window's.
    void Set(HWND hwnd, WindowProc proc);
    void Remove(HWND hwnd);
    // A copy, empty for a window without one: the procedure may replace itself while it runs.
    WindowProc Find(HWND hwnd) const;

private:
    mutable std::mutex m_mutex;
    std::unordered_map<HWND, WindowProc> m_procs;
};

} // namespace win
