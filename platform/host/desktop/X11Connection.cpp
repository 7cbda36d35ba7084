/*
 * Wraps an xcb connection, either borrowed from Qt or opened for the caller, with the root window
 * and the atoms the host needs. Both factories build the object and then run InternAtoms, handing
 * it out only when the screen exists and every atom was answered. Reads wait for their reply and
 * turn failures into empty results; writes go through Discard, so a window that has vanished does
 * no harm and the caller is not told.
 */
#include "platform/host/desktop/X11Connection.h"

#include "platform/LogCategories.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace host {

namespace {

constexpr const char* kAtomNames[] = {
    "WM_STATE",
    "_NET_WM_PID",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_STATE",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_FRAME_EXTENTS",
    "_NET_CLIENT_LIST",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_TESSALY_WINDOW",
    "_TESSALY_ICONIC",
    "_TESSALY_SHOWWINDOW",
    "_XROOTPMAP_ID",
    "ESETROOT_PMAP_ID",
};
// InternAtoms fills m_atoms by position in this table. Only the counts are compared here, so two
// names in the wrong order would still compile.
static_assert(std::size(kAtomNames) == std::size_t(XAtom::Count));

} // namespace

// Borrows Qt's connection: it is marked as not owned, so Qt must outlive this object and the
// destructor leaves the connection open.
std::unique_ptr<X11Connection> X11Connection::FromQt()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || QGuiApplication::platformName() != QLatin1String("xcb")) {
        qCWarning(lcX11) << "no X display: Qt runs on" << QGuiApplication::platformName();
        return nullptr;
    }
    auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display() || !x11->connection()) {
        qCWarning(lcX11) << "no X display: Qt's xcb platform gives no connection";
        return nullptr;
    }
    Display* display = x11->display();
    std::unique_ptr<X11Connection> x(new X11Connection(x11->connection(), display, DefaultScreen(display),
                                                       false, DisplayString(display)));
    // On failure the object is destroyed here and the caller gets null, so a connection with only
    // some of its atoms is never handed out.
    return x->InternAtoms() ? std::move(x) : nullptr;
}

std::unique_ptr<X11Connection> X11Connection::Open()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        qCWarning(lcX11) << "no X display: DISPLAY is not set";
        return nullptr;
    }
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name, &screen);
    // xcb_connect returns an object even when it fails, so success is read from its error state,
    // and a failed one must still be disconnected to free it.
    if (const int error = xcb_connection_has_error(connection)) {
        qCWarning(lcX11) << "no X display: connecting to" << name << "failed with xcb error" << error;
        xcb_disconnect(connection);
        return nullptr;
    }
    // There is no Xlib display behind this connection. It is owned, so the destructor closes it,
    // also when interning the atoms fails.
    std::unique_ptr<X11Connection> x(new X11Connection(connection, nullptr, screen, true, name));
    return x->InternAtoms() ? std::move(x) : nullptr;
}

X11Connection::X11Connection(xcb_connection_t* connection, Display* display, int screen, bool owned,
                             std::string displayName)
    : m_connection(connection), m_display(display), m_owned(owned), m_displayName(std::move(displayName))
{
    // Steps to the screen with the given number. If it is past the end, as number 1 on a display
    // with one screen, rem reaches 0, no root is stored, and InternAtoms reports the failure.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (screens.rem)
        m_root = screens.data->root;
}

X11Connection::~X11Connection()
{
    if (m_owned)
        xcb_disconnect(m_connection);
}

bool X11Connection::InternAtoms()
{
    if (m_root == XCB_NONE) {
        qCWarning(lcX11) << "display" << m_displayName.c_str() << "has no such screen";
        return false;
    }
    // All requests first, then the replies: one round trip for the whole set.
    std::array<xcb_intern_atom_cookie_t, std::size_t(XAtom::Count)> cookies;
    // The 0 is only_if_exists: the server creates names it does not know yet, so a missing atom
    // means a failed request and not an unused name.
    for (std::size_t i = 0; i < cookies.size(); ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
    bool complete = true;
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // The loop goes on after a failure, so that every cookie's reply is collected and freed.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookies[i], nullptr);
        m_atoms[i] = reply ? reply->atom : XCB_NONE;
        complete = complete && reply;
        std::free(reply);
    }
    if (!complete)
        qCWarning(lcX11) << "display" << m_displayName.c_str() << "refused to intern the atoms";
    return complete;
}

void X11Connection::Flush() { xcb_flush(m_connection); }

// The server handles a connection's requests in order, so once this reply is here all earlier ones
// have been processed. The focus itself is of no interest.
void X11Connection::Sync()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

std::optional<PropertyReply> X11Connection::GetProperty(xcb_window_t window, xcb_atom_t property,
                                                        xcb_atom_t type, std::uint32_t longLength)
{
    xcb_generic_error_t* error = nullptr;
    // Reads from offset 0 without deleting the property; longLength counts 32-bit units, so 1 asks
    // for up to four bytes. The reply frees itself through its deleter.
    PropertyReply reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, longLength),
                               &error),
        std::free);
    if (error)
        qCWarning(lcX11) << "GetProperty of window" << window << "refused with X error" << error->error_code;
    std::free(error);
    // No reply and no error means that the connection has broken; that ends here too, without a
    // warning.
    if (!reply)
        return std::nullopt;
    return reply;
}

std::optional<std::uint32_t> X11Connection::FirstValue(const PropertyReply& reply, xcb_atom_t type)
{
    // A property that is not set comes back as a reply of type None, so the type check turns it
    // away too. The length is in bytes: 4 is one whole value.
    if (!reply || reply->type != type || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    std::uint32_t value;
    // Copied out, so that no assumption is made about the alignment or type of the reply's bytes.
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

// True only for the moment of the answer: another client may destroy the window right after, so
// later requests must still cope with its absence.
bool X11Connection::WindowExists(xcb_window_t window)
{
    if (window == XCB_NONE)
        return false;
    xcb_generic_error_t* error = nullptr;
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
}

void X11Connection::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                                std::uint32_t count, const void* data)
{
    Discard(xcb_change_property_checked(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
                                        count, data));
}

void X11Connection::SetCardinal(xcb_window_t window, xcb_atom_t property, std::uint32_t value)
{
    // The address of the parameter is enough, as xcb has taken the data by the time the call
    // returns.
    SetProperty(window, property, XCB_ATOM_CARDINAL, 32, 1, &value);
}

void X11Connection::SendClientMessage(xcb_window_t destination, xcb_window_t window, xcb_atom_t type,
                                      const std::array<std::uint32_t, 5>& data)
{
    // xcb_send_event takes the event as 32 bytes whatever its kind.
    union {
        xcb_client_message_event_t message;
        char bytes[32];
    } event{};
    event.message.response_type = XCB_CLIENT_MESSAGE;
    event.message.format = 32;
    event.message.window = window;
    event.message.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.message.data.data32[i] = data[i];
    // Window managers listen on the root with these two masks, so a message to the root must carry
    // them to arrive. With an empty mask the server delivers the event to the client that created
    // the destination window.
    const std::uint32_t mask = destination == m_root
        ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
        : XCB_EVENT_MASK_NO_EVENT;
    Discard(xcb_send_event_checked(m_connection, 0, destination, mask, event.bytes));
}

// Each client has one event mask per window and a change replaces it whole, so the current bits
// are read and kept; on a borrowed connection they include Qt's. With 5 selected and 6 asked for,
// 7 is set; with 4 asked for, nothing is sent.
void X11Connection::SelectRootEvents(std::uint32_t mask)
{
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_root), nullptr);
    const std::uint32_t current = reply ? reply->your_event_mask : 0;
    std::free(reply);
    if ((current & mask) == mask)
        return;
    const std::uint32_t value = current | mask;
    Discard(xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &value));
}

// Meant for checked requests: their errors wait for the caller instead of entering the event
// queue, and discarding the reply drops them without a round trip.
void X11Connection::Discard(xcb_void_cookie_t cookie) { xcb_discard_reply(m_connection, cookie.sequence); }

} // namespace host
