/*
 * Looks at an X display from a connection of its own, so tests can check what the server and the
 * window manager really did. Most methods send one request and wait for its reply, and a failed
 * request comes back as an empty or negative answer. Changes arrive as events only for windows
 * given to Watch. The events serve just as a wake-up: they are thrown away, and the caller asks
 * for the state again. Except for the destructor, the methods use the connection unchecked, so
 * they need a constructor that connected.
 */
#include "tests/platform/host/XProbe.h"

#include <algorithm>
#include <poll.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace hosttest {

namespace {

using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)>;

// Leaves the property in place and reads at most 1024 units of four bytes. The reply frees itself
// and is null when the request fails, as for a window that is gone.
PropertyReply GetProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return PropertyReply(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
                         std::free);
}

template <typename T>
std::vector<T> Values(const PropertyReply& reply)
{
    // A property that does not exist has format 0, so it ends here too. One of another type than
    // asked for arrives with no values and gives an empty list below.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, and a format of 32 means four bytes a value.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace

XProbe::XProbe(const std::string& display)
{
    int screen = 0;
    xcb_connection_t* c = xcb_connect(display.c_str(), &screen);
    // xcb_connect returns an object even when it fails, and that has to be released as well.
    // m_connection and m_root are set only past this point.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display's name may choose a screen other than the first, so this steps on to its root.
    for (int i = 0; i < screen; ++i)
        xcb_screen_next(&screens);
    m_connection = c;
    m_root = screens.data->root;
}

XProbe::~XProbe()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

int XProbe::Fd() const { return xcb_get_file_descriptor(m_connection); }

void XProbe::Drain()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

xcb_atom_t XProbe::Atom(const char* name)
{
    // The 0 asks the server to create the atom if no one has used the name yet, so XCB_NONE means
    // that the request failed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

void XProbe::Watch(xcb_window_t window)
{
    std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // On the root this also reports top-level windows being created, mapped, restacked or
    // destroyed.
    if (window == m_root)
        mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
    // No reply is waited for here, so without the flush the request could stay in the buffer and
    // no events would come.
    xcb_flush(m_connection);
}

std::vector<xcb_window_t> XProbe::Stacking()
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree);
    // The server lists children from the bottom up. They lie inside the reply, so they are copied
    // before it is freed.
    std::vector<xcb_window_t> stacking(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return stacking;
}

// A window manager may put a client inside a frame, so this climbs until the parent is the root. A
// window already at the top is returned as it is, and one that is gone gives XCB_NONE.
xcb_window_t XProbe::TopLevelOf(xcb_window_t window)
{
    for (;;) {
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        if (!tree)
            return XCB_NONE;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == m_root || parent == XCB_NONE)
            return window;
        window = parent;
    }
}

bool XProbe::IsAbove(xcb_window_t upper, xcb_window_t lower)
{
    const auto stacking = Stacking();
    const auto upperAt = std::find(stacking.begin(), stacking.end(), TopLevelOf(upper));
    const auto lowerAt = std::find(stacking.begin(), stacking.end(), TopLevelOf(lower));
    // Later in the list is higher. A window that was not found makes the answer false, and so do
    // two windows within the same top-level one.
    return upperAt != stacking.end() && lowerAt != stacking.end() && upperAt > lowerAt;
}

// The window manager's own list, from the bottom up. It names the clients, not their frames, so it
// can differ from Stacking.
std::vector<xcb_window_t> XProbe::ClientStacking()
{
    return Values<xcb_window_t>(
        GetProperty(m_connection, m_root, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW));
}

std::vector<xcb_atom_t> XProbe::AtomList(xcb_window_t window, const char* property)
{
    return Values<xcb_atom_t>(GetProperty(m_connection, window, Atom(property), XCB_ATOM_ATOM));
}

std::optional<std::uint32_t> XProbe::Value(xcb_window_t window, const char* property, xcb_atom_t type)
{
    const auto values = Values<std::uint32_t>(GetProperty(m_connection, window, Atom(property), type));
    if (values.empty())
        return std::nullopt;
    return values.front();
}

std::optional<std::uint32_t> XProbe::PixmapPixel(xcb_pixmap_t pixmap, int x, int y)
{
    // Asks for a single pixel with all its planes.
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
        nullptr);
    if (!reply || xcb_get_image_data_length(reply) < 4) {
        std::free(reply);
        return std::nullopt;
    }
    std::uint32_t pixel;
    std::memcpy(&pixel, xcb_get_image_data(reply), sizeof pixel);
    std::free(reply);
    // Drops the top byte, which is alpha or unused, and leaves the colour.
    return pixel & 0xFFFFFFu;
}

bool XProbe::WindowManagerRuns()
{
    const auto check = Value(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    // The window named on the root has to name itself as well. A property left behind by a window
    // manager that has ended fails this, as its window is gone.
    return check && Value(*check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
}

bool XProbe::Viewable(xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
    // Viewable means that the window and all its ancestors are mapped, so one mapped inside an
    // unmapped frame does not count.
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

std::pair<int, int> XProbe::Pointer()
{
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
    const std::pair<int, int> position = reply ? std::pair<int, int>(reply->root_x, reply->root_y)
                                               : std::pair<int, int>(-1, -1);
    std::free(reply);
    return position;
}

void XProbe::RaiseAndSync(xcb_window_t window)
{
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // The server answers requests in order, so this reply shows that it has dealt with the raise.
    // A window manager that takes over such requests may still have to act on it.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Finds out by trial whether windows are being managed: it maps a small window and waits for the
// WM_STATE property that a window manager sets on its clients. Returns false when the time runs
// out.
bool XProbe::AwaitWindowManager(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kAttempt{250};
    const auto deadline = Clock::now() + timeout;
    const xcb_window_t window = xcb_generate_id(m_connection);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t wmState = Atom("WM_STATE");
    bool managed = false;
    while (!managed && Clock::now() < deadline) {
        if (!WindowManagerRuns()) {
            // Nothing is mapped yet, so only events from windows already watched can end this wait
            // early. Without Watch on the root it can last until the deadline.
            AwaitEvent(deadline);
            continue;
        }
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        const auto attemptEnd = std::min(deadline, Clock::now() + kAttempt);
        // The property is read before the clock, so one set at the last moment still counts.
        while (!(managed = Value(window, "WM_STATE", wmState).has_value()) && Clock::now() < attemptEnd)
            AwaitEvent(attemptEnd);
        // Unmapped, the window can be mapped afresh in the next attempt, which gives a window
        // manager that missed the first one another chance.
        if (!managed)
            xcb_unmap_window(m_connection, window);
    }
    xcb_destroy_window(m_connection, window);
    xcb_flush(m_connection);
    Drain();
    return managed;
}

void XProbe::AwaitEvent(std::chrono::steady_clock::time_point deadline)
{
    // Waiting for a reply can also read events from the socket into xcb's queue. Polling the
    // socket alone would then sleep although an event is already at hand.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(m_connection)) {
        std::free(queued);
        return;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{Fd(), POLLIN, 0};
    // A deadline already past is raised to 0, because poll takes a negative time as no limit.
    if (poll(&readable, 1, int(std::max<std::int64_t>(left.count(), 0))) > 0)
        Drain();
}

} // namespace hosttest
