/*
 * Answers questions about windows by asking the X server for its tree, properties and geometry on
 * each call; no window state is kept between calls. Requests take one of two routes: a window that
 * Publish has marked gets a client message to act on itself, while any other goes through
 * Activate, which speaks to the window manager and the server. WM_STATE is what tells a client
 * window from the frame around it.
 */
#include "platform/host/desktop/X11Windows.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace host {

namespace {

constexpr std::uint32_t kIconicState = 3;
// EWMH source indication of a pager: the user asked for the window through another program.
constexpr std::uint32_t kSourcePager = 2;
// Reparenting window managers put the client one or two levels below their frame.
constexpr int kFrameDepth = 3;

using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, void (*)(void*)>;

// A window that went meanwhile has no children; its error is taken here, not left for the event queue.
TreeReply QueryTree(xcb_connection_t* c, xcb_window_t window)
{
    xcb_generic_error_t* error = nullptr;
    TreeReply tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), &error), std::free);
    std::free(error);
    return tree;
}

std::vector<xcb_window_t> Children(const TreeReply& tree)
{
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Copied, because the children lie inside the reply and go with it.
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// Which of the windows carry the property, asked in one round trip.
std::vector<bool> CarryProperty(xcb_connection_t* c, const std::vector<xcb_window_t>& windows, xcb_atom_t property)
{
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(windows.size());
    // All requests are sent before the first reply is awaited, since waiting after each would cost
    // a round trip per window. A length of 0 fetches no data, only the type.
    for (xcb_window_t window : windows)
        cookies.push_back(xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0));
    std::vector<bool> carry;
    carry.reserve(windows.size());
    for (const auto& cookie : cookies) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, &error);
        // A window that went counts as not carrying the property. It still gets its entry, as
        // callers match the result to the windows by index.
        carry.push_back(reply && reply->type != XCB_NONE);
        std::free(reply);
        std::free(error);
    }
    return carry;
}

} // namespace

// Replaces each child of the root that lacks WM_STATE with the client found inside it. A child
// with no client inside, such as a menu that bypasses the window manager, stands as itself, so
// there is one entry for each child of the root.
std::vector<xcb_window_t> X11Windows::TopLevel()
{
    xcb_connection_t* c = m_x.Connection();
    std::vector<xcb_window_t> children = Children(QueryTree(c, m_x.Root()));
    // The tree lists the bottom of the stack first.
    std::reverse(children.begin(), children.end());
    const std::vector<bool> managed = CarryProperty(c, children, m_x.Atom(XAtom::WM_STATE));
    std::vector<xcb_window_t> windows;
    windows.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const xcb_window_t client = managed[i] ? XCB_NONE : ClientOf(children[i], kFrameDepth);
        windows.push_back(client != XCB_NONE ? client : children[i]);
    }
    return windows;
}

// Looks for WM_STATE among the frame's children first, topmost first, and descends only when none
// of them has it. With a depth of 3 it reaches children, grandchildren and great-grandchildren;
// the limit keeps a deep widget tree from costing a query per window all the way down.
xcb_window_t X11Windows::ClientOf(xcb_window_t frame, int depth)
{
    if (depth <= 0)
        return XCB_NONE;
    std::vector<xcb_window_t> children = Children(QueryTree(m_x.Connection(), frame));
    std::reverse(children.begin(), children.end());
    const std::vector<bool> managed = CarryProperty(m_x.Connection(), children, m_x.Atom(XAtom::WM_STATE));
    for (std::size_t i = 0; i < children.size(); ++i)
        if (managed[i])
            return children[i];
    for (xcb_window_t child : children)
        if (const xcb_window_t client = ClientOf(child, depth - 1); client != XCB_NONE)
            return client;
    return XCB_NONE;
}

std::optional<std::uint32_t> X11Windows::Pid(xcb_window_t window)
{
    const auto reply = m_x.GetProperty(window, m_x.Atom(XAtom::_NET_WM_PID), XCB_ATOM_CARDINAL, 1);
    if (!reply)
        return std::nullopt;
    // A property that is missing or of another type ends as 0, while a missing window was already
    // answered with nullopt.
    return X11Connection::FirstValue(*reply, XCB_ATOM_CARDINAL).value_or(0);
}

std::optional<std::string> X11Windows::ClassName(xcb_window_t window)
{
    // res_name NUL res_class NUL.
    const auto reply = m_x.GetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 64);
    if (!reply)
        return std::nullopt;
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply->get()));
    const std::size_t length = std::size_t(xcb_get_property_value_length(reply->get()));
    // For "xterm", NUL, "XTerm", NUL the length is 12: this finds index 5, the class begins at 6
    // with 6 bytes left, its NUL is at 11, and the result is "XTerm".
    const auto* nameEnd = static_cast<const char*>(std::memchr(text, '\0', length));
    if ((*reply)->type != XCB_ATOM_STRING || !nameEnd)
        return std::string();
    const char* classBegin = nameEnd + 1;
    const std::size_t rest = length - std::size_t(classBegin - text);
    const auto* classEnd = static_cast<const char*>(std::memchr(classBegin, '\0', rest));
    // The closing NUL may be absent, or cut off by the 256 bytes (64 units of 4) asked for; what
    // remains is then the class.
    return std::string(classBegin, classEnd ? classEnd : classBegin + rest);
}

bool X11Windows::CoversRoot(xcb_window_t window)
{
    xcb_connection_t* c = m_x.Connection();
    // Both requests go out before either reply is awaited, which saves a round trip.
    const auto windowCookie = xcb_get_geometry(c, window);
    const auto rootCookie = xcb_get_geometry(c, m_x.Root());
    const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> own(xcb_get_geometry_reply(c, windowCookie, nullptr), std::free);
    const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> root(xcb_get_geometry_reply(c, rootCookie, nullptr), std::free);
    return own && root && own->width >= root->width && own->height >= root->height;
}

bool X11Windows::Iconic(xcb_window_t window)
{
    // One of our windows is judged by the flag Publish wrote, and the window manager's properties
    // are not consulted.
    if (IsTessalyWindow(window)) {
        const auto reply = m_x.GetProperty(window, m_x.Atom(XAtom::_TESSALY_ICONIC), XCB_ATOM_CARDINAL, 1);
        return reply && X11Connection::FirstValue(*reply, XCB_ATOM_CARDINAL).value_or(0) != 0;
    }
    const xcb_atom_t wmState = m_x.Atom(XAtom::WM_STATE);
    // WM_STATE serves as both the property's name and its type. A missing value leaves an empty
    // optional, which equals no state.
    if (const auto state = m_x.GetProperty(window, wmState, wmState, 1))
        if (X11Connection::FirstValue(*state, wmState) == kIconicState)
            return true;
    const auto netState = m_x.GetProperty(window, m_x.Atom(XAtom::_NET_WM_STATE), XCB_ATOM_ATOM, 64);
    if (!netState || (*netState)->type != XCB_ATOM_ATOM || (*netState)->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(netState->get()));
    // The length is in bytes and an atom takes 4, so 8 bytes make two atoms.
    const auto* end = atoms + xcb_get_property_value_length(netState->get()) / 4;
    return std::find(atoms, end, m_x.Atom(XAtom::_NET_WM_STATE_HIDDEN)) != end;
}

// Doubt counts as local: a missing property, a vanished window or an unreadable host name all give
// true.
bool X11Windows::RunsHere(xcb_window_t window)
{
    const auto reply = m_x.GetProperty(window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 64);
    if (!reply || (*reply)->type != XCB_ATOM_STRING)
        return true;
    // The last byte stays zero, because gethostname need not terminate a name it cuts short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        return true;
    const auto* machine = static_cast<const char*>(xcb_get_property_value(reply->get()));
    const std::size_t length = std::size_t(xcb_get_property_value_length(reply->get()));
    // Property data need not end in NUL, so the search for one is bounded by its length.
    return std::string_view(machine, strnlen(machine, length)) == std::string_view(host);
}

bool X11Windows::IsTessalyWindow(xcb_window_t window)
{
    return HasProperty(window, m_x.Atom(XAtom::_TESSALY_WINDOW));
}

bool X11Windows::HasProperty(xcb_window_t window, xcb_atom_t property)
{
    const auto reply = m_x.GetProperty(window, property, XCB_GET_PROPERTY_TYPE_ANY, 0);
    return reply && (*reply)->type != XCB_NONE;
}

bool X11Windows::Restore(xcb_window_t window)
{
    // Checked first because the requests below report no failure. True means only that the window
    // was asked, not that it has been restored.
    if (!m_x.WindowExists(window))
        return false;
    if (IsTessalyWindow(window))
        m_x.SendClientMessage(window, window, m_x.Atom(XAtom::_TESSALY_SHOWWINDOW),
                              {kShowRestore, std::uint32_t(getpid()), 0, 0, 0});
    else
        Activate(window, true);
    m_x.Sync();
    return true;
}

std::optional<std::pair<int, int>> X11Windows::FramePlace(xcb_window_t window)
{
    xcb_connection_t* c = m_x.Connection();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    // Asked of the server, not taken from configure events: a reparenting manager that places
    // its frame after the client's last resize tells the client nothing.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void*)> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_x.Root(), 0, 0), nullptr), std::free);
    if (!origin)
        return std::nullopt;
    // The window's own corner in root coordinates. With a corner at (104, 130) and extents 4, 4,
    // 30, 4, the frame is at (100, 100); without usable extents the corner itself is the answer.
    int left = origin->dst_x;
    int top = origin->dst_y;
    // Four 32-bit values take 16 bytes; a shorter reply is ignored rather than read past its end.
    if (const auto extents = m_x.GetProperty(window, m_x.Atom(XAtom::_NET_FRAME_EXTENTS), XCB_ATOM_CARDINAL, 4);
        extents && (*extents)->type == XCB_ATOM_CARDINAL && (*extents)->format == 32
        && xcb_get_property_value_length(extents->get()) >= 16) {
        // left, right, top, bottom
        const auto* sizes = static_cast<const std::uint32_t*>(xcb_get_property_value(extents->get()));
        left -= int(sizes[0]);
        top -= int(sizes[2]);
    }
    return std::pair{left, top};
}

bool X11Windows::Raise(xcb_window_t window)
{
    if (!m_x.WindowExists(window))
        return false;
    if (IsTessalyWindow(window))
        m_x.SendClientMessage(window, window, m_x.Atom(XAtom::_TESSALY_SHOWWINDOW),
                              {kShowRaise, std::uint32_t(getpid()), 0, 0, 0});
    else
        Activate(window, false);
    // As in Restore, a caller may end right after this, so the request must have reached the
    // server.
    m_x.Sync();
    return true;
}

void X11Windows::Activate(xcb_window_t window, bool map)
{
    xcb_connection_t* c = m_x.Connection();
    // Mapping an iconic window is the ICCCM way to restore it; a window manager turns the
    // request into a restore, without one the server maps it.
    if (map)
        m_x.Discard(xcb_map_window_checked(c, window));
    // Sent to the root, where the window manager listens, with the window meant named inside the
    // message.
    m_x.SendClientMessage(m_x.Root(), window, m_x.Atom(XAtom::_NET_ACTIVE_WINDOW),
                          {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // Without a window manager nobody acts on the message above, and the server restacks the
    // window itself; with one, this arrives as a request the manager may refuse.
    m_x.Discard(xcb_configure_window_checked(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above));
}

void X11Windows::Publish(xcb_window_t window, const std::string& className, bool iconic)
{
    // The class fills both halves of WM_CLASS: "bar" becomes "bar", NUL, "bar", NUL, 8 bytes in
    // all, and ClassName reads back the second half.
    std::string wmClass = className;
    wmClass += '\0';
    wmClass += className;
    wmClass += '\0';
    m_x.SetProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, std::uint32_t(wmClass.size()), wmClass.data());
    const auto pid = std::uint32_t(getpid());
    m_x.SetCardinal(window, m_x.Atom(XAtom::_NET_WM_PID), pid);
    // IsTessalyWindow tests only that this property exists, not its value.
    m_x.SetCardinal(window, m_x.Atom(XAtom::_TESSALY_WINDOW), pid);
    // Iconic reads this flag for our windows, so Publish must run again whenever the state
    // changes.
    m_x.SetCardinal(window, m_x.Atom(XAtom::_TESSALY_ICONIC), iconic ? 1 : 0);
    m_x.Flush();
}

} // namespace host
