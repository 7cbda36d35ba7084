#include "platform/host/desktop/PointerWatch.h"

#include "platform/host/HostEvents.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <xcb/record.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace host {

namespace {

constexpr std::uint8_t kRecordFromServer = 0;
// Recorded data holds core events in their wire form: the type in byte 0, the button in byte 1,
// and the root position as two 16-bit values at the offsets below.
constexpr std::size_t kCoreEventSize = 32;
constexpr std::size_t kRootXOffset = 20;
constexpr std::size_t kRootYOffset = 22;
constexpr std::uint8_t kLeftButton = 1;
constexpr std::uint8_t kRightButton = 3;

// The value is copied out because the bytes need not be aligned. A client of the other byte order
// has its data swapped: 300 is 0x012C, arrives as 0x2C01 and is turned back.
std::int16_t ReadInt16(const std::uint8_t* bytes, bool swapped)
{
    std::uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    if (swapped)
        value = std::uint16_t((value << 8) | (value >> 8));
    return std::int16_t(value);
}

// Gives 0 for other buttons, such as the middle one or the wheel, and ReadRecord then drops the
// event. Anything but a press counts as a release, which holds because ReadRecord has already
// taken out the moves.
win::UINT ButtonMessage(std::uint8_t type, std::uint8_t button)
{
    const bool press = type == XCB_BUTTON_PRESS;
    if (button == kLeftButton)
        return press ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP;
    if (button == kRightButton)
        return press ? win::WM_RBUTTONDOWN : win::WM_RBUTTONUP;
    return 0;
}

// The RECORD and XInput2 client libraries, opened when the first watch starts rather than with
// the program, so the bar maps its window without loading them. They are never closed: Xlib
// keeps the input extension's hooks on the display until it closes, which may be at exit.
struct ClientLibraries {
    SharedLibrary recordLibrary{"libxcb-record.so.0"};
    SharedLibrary inputLibrary{"libXi.so.6"};
    xcb_extension_t* recordId = nullptr;
    decltype(&xcb_record_query_version) queryVersion = nullptr;
    decltype(&xcb_record_query_version_reply) queryVersionReply = nullptr;
    decltype(&xcb_record_create_context_checked) createContext = nullptr;
    decltype(&xcb_record_enable_context) enableContext = nullptr;
    decltype(&xcb_record_enable_context_data) contextData = nullptr;
    decltype(&xcb_record_enable_context_data_length) contextDataLength = nullptr;
    decltype(&XISelectEvents) selectEvents = nullptr;
    // Members are initialised in the order they are declared, so this must stay below the
    // libraries and the pointers. A pointer declared later would be set back to null after it had
    // been resolved. The flag is true only if every symbol was found.
    bool record = recordLibrary.Resolve("xcb_record_id", recordId)
        && recordLibrary.Resolve("xcb_record_query_version", queryVersion)
        && recordLibrary.Resolve("xcb_record_query_version_reply", queryVersionReply)
        && recordLibrary.Resolve("xcb_record_create_context_checked", createContext)
        && recordLibrary.Resolve("xcb_record_enable_context", enableContext)
        && recordLibrary.Resolve("xcb_record_enable_context_data", contextData)
        && recordLibrary.Resolve("xcb_record_enable_context_data_length", contextDataLength);
    bool input = inputLibrary.Resolve("XISelectEvents", selectEvents);
};

const ClientLibraries& Libraries()
{
    // Only the pointer is static, so no destructor runs at exit and the libraries stay open.
    static const ClientLibraries* const libraries = new ClientLibraries;
    return *libraries;
}

} // namespace

PointerWatch::PointerWatch(X11Connection& x, HostEvents& events, bool useRecord) : m_x(x), m_events(events)
{
    if (useRecord && StartRecord())
        m_source = Source::Record;
    else if (StartRawMotion())
        m_source = Source::RawMotion;
}

PointerWatch::~PointerWatch()
{
    // The notifier goes first because it watches the connection's socket, which the disconnect
    // closes.
    m_notifier.reset();
    // Closing the data connection ends the recording and frees its context on the server.
    if (m_record)
        xcb_disconnect(m_record);
}

bool PointerWatch::StartRecord()
{
    // The recorded data arrives on a connection of its own, which may carry nothing else.
    const ClientLibraries& record = Libraries();
    if (!record.record)
        return false;
    xcb_connection_t* c = xcb_connect(m_x.DisplayName().c_str(), nullptr);
    // The extension data belongs to the connection and is not freed here. A connection that failed
    // to open is still an object that must be disconnected.
    const xcb_query_extension_reply_t* extension =
        xcb_connection_has_error(c) ? nullptr : xcb_get_extension_data(c, record.recordId);
    if (!extension || !extension->present) {
        xcb_disconnect(c);
        return false;
    }
    // The answer is not looked at; free also accepts the null of a failed query.
    std::free(record.queryVersionReply(
        c, record.queryVersion(c, XCB_RECORD_MAJOR_VERSION, XCB_RECORD_MINOR_VERSION), nullptr));
    const xcb_record_context_t context = xcb_generate_id(c);
    xcb_record_range_t range{};
    // Button press, button release and motion have neighbouring type numbers, so this one range
    // covers exactly these three.
    range.device_events.first = XCB_BUTTON_PRESS;
    range.device_events.last = XCB_MOTION_NOTIFY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    // The creation is waited for, so that a refusal is known here and the constructor can turn to
    // raw motion.
    xcb_generic_error_t* error =
        xcb_request_check(c, record.createContext(c, context, 0, 1, 1, &clients, &range));
    if (error) {
        std::free(error);
        xcb_disconnect(c);
        return false;
    }
    // This one request is answered by a stream of replies under the same sequence number, which
    // ReadRecord polls for. Without the flush the request could stay in the output buffer and
    // nothing would arrive.
    m_recordSequence = record.enableContext(c, context).sequence;
    xcb_flush(c);
    m_record = c;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { ReadRecord(); });
    return true;
}

bool PointerWatch::StartRawMotion()
{
    Display* display = m_x.XlibDisplay();
    int event = 0;
    int error = 0;
    // The opcode stored here is what OnGenericEvent compares to recognise input events.
    if (!display || !Libraries().input
        || !XQueryExtension(display, "XInputExtension", &m_inputOpcode, &event, &error))
        return false;
    unsigned char mask[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(mask, XI_RawMotion);
    XIEventMask events{XIAllMasterDevices, int(sizeof mask), mask};
    // Raw events are only ever delivered to the root, whatever window the pointer is over.
    Libraries().selectEvents(display, m_x.Root(), &events, 1);
    // No reply is awaited that would send the buffered request, so it is pushed out here.
    XFlush(display);
    return true;
}

void PointerWatch::ReadRecord()
{
    // Moves in a row are folded into the last one. Moves to (10,10) and (20,20), a left press at
    // (20,20) and a move to (30,30) are reported as a move to (20,20), the press, and a move to
    // (30,30).
    bool moved = false;
    int lastX = 0;
    int lastY = 0;
    for (;;) {
        void* data = nullptr;
        xcb_generic_error_t* error = nullptr;
        // No data yet, an error and the end of the stream all leave the loop.
        if (!xcb_poll_for_reply(m_record, m_recordSequence, &data, &error) || !data) {
            std::free(error);
            break;
        }
        auto* reply = static_cast<xcb_record_enable_context_reply_t*>(data);
        const std::uint8_t* bytes = Libraries().contextData(reply);
        const auto length = std::size_t(Libraries().contextDataLength(reply));
        // Replies of another category hold no events to decode. Only whole events are read: 64
        // bytes give those at 0 and 32, and a shorter tail is ignored.
        for (std::size_t at = 0; reply->category == kRecordFromServer && at + kCoreEventSize <= length;
             at += kCoreEventSize) {
            // The top bit marks an event sent by a client, and is masked off so that the type
            // compares equal.
            const std::uint8_t type = bytes[at] & 0x7F;
            const int x = ReadInt16(bytes + at + kRootXOffset, reply->client_swapped);
            const int y = ReadInt16(bytes + at + kRootYOffset, reply->client_swapped);
            if (type == XCB_MOTION_NOTIFY) {
                moved = true;
                lastX = x;
                lastY = y;
            } else if (const win::UINT message = ButtonMessage(type, bytes[at + 1])) {
                // A click keeps its place after the moves before it.
                if (moved)
                    Record(win::WM_MOUSEMOVE, lastX, lastY);
                moved = false;
                Record(message, x, y);
            }
        }
        std::free(reply);
    }
    if (moved)
        Record(win::WM_MOUSEMOVE, lastX, lastY);
    // The display went away: stop listening to a socket that would stay readable.
    if (xcb_connection_has_error(m_record))
        m_notifier->setEnabled(false);
}

void PointerWatch::OnGenericEvent(const xcb_generic_event_t* event)
{
    if (m_source != Source::RawMotion || m_queryQueued)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Event type numbers are counted per extension, so the type means raw motion only together
    // with the right opcode.
    if (generic->extension != m_inputOpcode || generic->event_type != XI_RawMotion)
        return;
    // Raw events carry no position: one query after the burst gives the last one.
    m_queryQueued = true;
    QMetaObject::invokeMethod(this, [this] { QueryPointer(); }, Qt::QueuedConnection);
}

void PointerWatch::QueryPointer()
{
    // Cleared before the query, so a raw event handled afterwards queues a new one even if this
    // one fails.
    m_queryQueued = false;
    xcb_connection_t* c = m_x.Connection();
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, m_x.Root()), nullptr);
    if (reply)
        Record(win::WM_MOUSEMOVE, reply->root_x, reply->root_y);
    std::free(reply);
}

void PointerWatch::Record(win::UINT message, int x, int y)
{
    m_events.Input(message, x, y);
}

} // namespace host
