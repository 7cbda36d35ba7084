#pragma once
// A test's own connection to the X display, to look at windows as any other program would:
// stacking, properties, and the window manager's lists.
#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hosttest {

class XProbe {
public:
    explicit XProbe(const std::string& display);
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool Connected() const { return m_connection != nullptr; }
    xcb_connection_t* Connection() const { return m_connection; }
    xcb_window_t Root() const { return m_root; }
    // Readable when an event the probe watches has come; Drain drops what has come.
    int Fd() const;
    void Drain();

    xcb_atom_t Atom(const char* name);
    // Hears property changes of the window (the root also tells of its children's stacking).
    void Watch(xcb_window_t window);

    // The root's children, bottom first.
    std::vector<xcb_window_t> Stacking();
    // The root child that holds the window: its frame under a window manager, else itself.
    xcb_window_t TopLevelOf(xcb_window_t window);
    // True when `upper` is stacked above `lower` among the root's children.
    bool IsAbove(xcb_window_t upper, xcb_window_t lower);
    // The window manager's client list, bottom first.
    std::vector<xcb_window_t> ClientStacking();
    std::vector<xcb_atom_t> AtomList(xcb_window_t window, const char* property);
    std::optional<std::uint32_t> Value(xcb_window_t window, const char* property, xcb_atom_t type);
    // The pixel at (x, y) of a 32-bit pixmap as 0xRRGGBB; none when the pixmap is gone.
    std::optional<std::uint32_t> PixmapPixel(xcb_pixmap_t pixmap, int x, int y);
    bool WindowManagerRuns();
    // Until a window manager runs and manages windows mapped from now on. Openbox loses map
    // requests that come while it starts, after it has announced itself, so a window of the
    // probe's is mapped again until it is managed.
    bool AwaitWindowManager(std::chrono::milliseconds timeout);
    // Mapped, and so are all its ancestors.
    bool Viewable(xcb_window_t window);
    // The pointer's position on the root.
    std::pair<int, int> Pointer();
    // Puts the window on top of its siblings, as any program may where no manager intercepts it,
    // and waits until the server has done so.
    void RaiseAndSync(xcb_window_t window);

private:
    // Waits at most until the deadline for an event on the probe's connection.
    void AwaitEvent(std::chrono::steady_clock::time_point deadline);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace hosttest
