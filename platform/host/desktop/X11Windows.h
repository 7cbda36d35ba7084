#pragma once
// What one program can read of and ask from another's top-level windows over X11: the window
// list, pid, class and iconic state, and the EWMH or own-protocol requests to restore or raise.
#include "platform/host/desktop/X11Connection.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The codes of our own _TESSALY_SHOWWINDOW message: SW_RESTORE, or a raise.
constexpr std::uint32_t kShowRestore = 9;
constexpr std::uint32_t kShowRaise = 0x10000;

class X11Windows {
public:
    explicit X11Windows(X11Connection& x) : m_x(x) {}

    // Topmost first, as EnumWindows gives them; a window manager's frame stands as the client
    // window inside it; unmapped windows count too.
    std::vector<xcb_window_t> TopLevel();
    // _NET_WM_PID; 0 without one, nullopt when the window does not exist.
    std::optional<std::uint32_t> Pid(xcb_window_t window);
    // res_class of WM_CLASS; "" without one, nullopt when the window does not exist.
    std::optional<std::string> ClassName(xcb_window_t window);
    bool Iconic(xcb_window_t window);
    // Whether the window is at least as large as the root window: a film or a game in full screen.
    bool CoversRoot(xcb_window_t window);
    // False when WM_CLIENT_MACHINE names another host: its pid then means nothing here.
    bool RunsHere(xcb_window_t window);
    // Whether a Tessaly process published the window (then it hears _TESSALY_SHOWWINDOW).
    bool IsTessalyWindow(xcb_window_t window);
    // False when the window does not exist.
    bool Restore(xcb_window_t window);
    bool Raise(xcb_window_t window);

    // Where the window manager shows the window's frame on the screen: the window's own place on
    // the root less the decorations the manager adds (_NET_FRAME_EXTENTS), whether the manager
    // reparents or not; nullopt when the window or the connection is gone.
    std::optional<std::pair<int, int>> FramePlace(xcb_window_t window);

    // Marks one of this process's windows with its class, pid and iconic state.
    void Publish(xcb_window_t window, const std::string& className, bool iconic);

private:
    xcb_window_t ClientOf(xcb_window_t frame, int depth);
    bool HasProperty(xcb_window_t window, xcb_atom_t property);
    void Activate(xcb_window_t window, bool map);

    X11Connection& m_x;
};

} // namespace host
