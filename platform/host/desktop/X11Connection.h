#pragma once
// The X display as this process reaches it: Qt's own connection while a Qt application runs on
// xcb (events of our windows and of the root then arrive through Qt's event loop), otherwise a
// connection of our own for queries. Every request that may fail is checked, so a window that
// vanished gives an empty answer instead of an error on Qt's queue.
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace host {

enum class XAtom {
    WM_STATE,
    _NET_WM_PID,
    _NET_ACTIVE_WINDOW,
    _NET_WM_STATE,
    _NET_WM_STATE_ABOVE,
    _NET_WM_STATE_HIDDEN,
    _NET_SUPPORTING_WM_CHECK,
    _NET_FRAME_EXTENTS,
    _NET_CLIENT_LIST,
    _NET_WM_WINDOW_TYPE,
    _NET_WM_WINDOW_TYPE_DOCK,
    _TESSALY_WINDOW,
    _TESSALY_ICONIC,
    _TESSALY_SHOWWINDOW,
    _XROOTPMAP_ID,
    ESETROOT_PMAP_ID,
    Count
};

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)>;

class X11Connection {
public:
    // Qt's connection when the running Qt application uses the xcb platform; nullptr otherwise.
    static std::unique_ptr<X11Connection> FromQt();
    // A connection of our own to $DISPLAY; nullptr when no display can be reached.
    static std::unique_ptr<X11Connection> Open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Connection() const { return m_connection; }
    // Qt's Xlib display (for the Xlib-only extensions); nullptr on our own connection.
    Display* XlibDisplay() const { return m_display; }
    bool IsQt() const { return m_display != nullptr; }
    xcb_window_t Root() const { return m_root; }
    xcb_atom_t Atom(XAtom atom) const { return m_atoms[std::size_t(atom)]; }
    // The name a second connection to the same display is opened with.
    const std::string& DisplayName() const { return m_displayName; }
    void Flush();
    // Waits until the server has handled every request sent so far: a program that sends and
    // ends at once could otherwise lose what it sent, as the server may drop a closing client's
    // unread requests.
    void Sync();

    // nullopt when the window does not exist; a reply of type XCB_NONE when it lacks the property.
    std::optional<PropertyReply> GetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                             std::uint32_t longLength);
    // The first 32-bit value of a format-32 property of the given type.
    static std::optional<std::uint32_t> FirstValue(const PropertyReply& reply, xcb_atom_t type);
    bool WindowExists(xcb_window_t window);
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                     std::uint32_t count, const void* data);
    void SetCardinal(xcb_window_t window, xcb_atom_t property, std::uint32_t value);
    // A format-32 client message; to the root it goes the EWMH way, to the window manager.
    void SendClientMessage(xcb_window_t destination, xcb_window_t window, xcb_atom_t type,
                           const std::array<std::uint32_t, 5>& data);
    // Adds event kinds to what this connection hears from the root, keeping what it heard.
    void SelectRootEvents(std::uint32_t mask);
    // Sends a void request's result to the bin: errors of windows that went are expected.
    void Discard(xcb_void_cookie_t cookie);

private:
    X11Connection(xcb_connection_t* connection, Display* display, int screen, bool owned,
                  std::string displayName);
    bool InternAtoms();

    xcb_connection_t* m_connection;
    Display* m_display;
    bool m_owned;
    std::string m_displayName;
    xcb_window_t m_root = XCB_NONE;
    std::array<xcb_atom_t, std::size_t(XAtom::Count)> m_atoms{};
};

} // namespace host
