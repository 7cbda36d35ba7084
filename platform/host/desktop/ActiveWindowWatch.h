#pragma once
// The active window and the program module of windows, asked on every timer tick. Under a window
// manager the active window is its _NET_ACTIVE_WINDOW; while watched, both answers are kept until
// that changes, so an unchanged answer costs no request, no allocation and no file access. With
// no manager (none named on the root, or the one named has gone) the active window is the
// top-level window holding the input focus, or the one under the pointer while the focus follows
// it; while watched, that answer is kept until the focus leaves that window or the root, or the
// pointer crosses their border.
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
    // manager left with nothing to focus keeps naming the window that has gone); when it was the
    // manager's own, no manager runs from now on.
    void OnWindowGone(xcb_window_t window);
    // The input focus moved, or the pointer crossed a window's border.
    void OnFocusOrCrossing();

    // The active window; 0 when there is none.
    win::HWND Active();
    // The DOS path of the module of the window's process, cut to fit and NUL-ended; 0 when unknown.
    int Module(win::HWND hwnd, char* buffer, int size);

private:
    struct Entry {
        win::HWND hwnd;
        std::string module;
    };

    std::string LookUpModule(win::HWND hwnd) const;
    // Whether an EWMH manager runs: the root names its window, and that window names itself.
    bool ManagerRuns();
    // The top-level window (a child of the root) that has the keyboard; 0 for none or the root.
    xcb_window_t FocusedTopLevel();
    // Hears of another program's window going from now on, and of the events in `mask` too.
    void Follow(xcb_window_t window, std::uint32_t mask);

    X11Connection& m_x;
    const StartedPrograms& m_started;
    bool m_watched = false;
    bool m_activeKnown = false;
    win::HWND m_active = 0;
    bool m_managerKnown = false;
    xcb_window_t m_manager = XCB_NONE;
    // Without a manager: the answer holds until a focus or crossing event; the root tells of them.
    bool m_focusKnown = false;
    bool m_rootFocusHeard = false;
    std::vector<Entry> m_modules;
};

} // namespace host
