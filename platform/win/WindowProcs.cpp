/*
 * Guards a map from window handles to procedures with one mutex, held only for the map operation
 * and not while a procedure runs.
 */
#include "platform/win/WindowProcs.h"

namespace win {

void WindowProcs::Set(HWND hwnd, WindowProc proc)
{
    if (!proc) {
        // Called before the lock below, since Remove takes the same non-recursive mutex.
        Remove(hwnd);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_procs[hwnd] = std::move(proc);
}

void WindowProcs::Remove(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    m_procs.erase(hwnd);
}

WindowProc WindowProcs::Find(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_procs.find(hwnd);
    return found == m_procs.end() ? WindowProc() : found->second;
}

} // namespace win
