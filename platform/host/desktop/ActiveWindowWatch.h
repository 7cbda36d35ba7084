#pragma once
// The active window and the program module of windows, asked on every timer tick. While watched,
// both answers are kept until _NET_ACTIVE_WINDOW changes, so an unchanged answer costs no
// request, no allocation and no file access.
#include "platform/host/desktop/X11Connection.h"
#include "platform/types/WinTypes.h"

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host {

// The programs the host started: pid -> the module it was asked to start.
using StartedPrograms = std::map<pid_t, std::filesystem::path>;

class ActiveWindowWatch {
public:
    ActiveWindowWatch(X11Connection& x, const StartedPrograms& started) : m_x(x), m_started(started) {}

    // Hears the root's property changes from now on (the events come through Qt's event filter).
    void Watch();
    void OnRootPropertyChange(xcb_atom_t property);
    // A window unmapped or destroyed: when it was the active one, none is active from now on (a
    // manager left with nothing to focus keeps naming the window that has gone).
    void OnWindowGone(xcb_window_t window);

    // _NET_ACTIVE_WINDOW; 0 when there is none or no window manager sets it.
    win::HWND Active();
    // The DOS path of the module of the window's process, cut to fit and NUL-ended; 0 when unknown.
    int Module(win::HWND hwnd, char* buffer, int size);

private:
    struct Entry {
        win::HWND hwnd;
        std::string module;
    };

    std::string LookUpModule(win::HWND hwnd) const;

    X11Connection& m_x;
    const StartedPrograms& m_started;
    bool m_watched = false;
    bool m_activeKnown = false;
    win::HWND m_active = 0;
    std::vector<Entry> m_modules;
};

} // namespace host
