// wait-mapped [-s MS] PROGRAM [ARG...]: starts PROGRAM, waits until a viewable window titled
// "Tessaly" is on the X display, lets it run MS milliseconds more (default 0), ends it and prints
// the microseconds from the start to the mapping and the program's peak resident memory in
// kilobytes. It looks again at every window mapped on the screen, so it adds no polling of its
// own to the figure. A program that ends before its window is mapped prints nothing and fails.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// How often the wait looks whether the program has ended without a window.
constexpr int kExitCheckMs = 100;

bool Titled(xcb_connection_t* c, xcb_window_t w)
{
    const auto cookie = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    const int length = xcb_get_property_value_length(reply);
    const bool match = length == 7 && std::memcmp(xcb_get_property_value(reply), "Tessaly", 7) == 0;
    std::free(reply);
    return match;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// A viewable "Tessaly" window among the root's children or one level below (a manager's frame).
bool Mapped(xcb_connection_t* c, xcb_window_t window, int depth)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool found = false;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = (Titled(c, children[i]) && Viewable(c, children[i])) || (depth > 0 && Mapped(c, children[i], depth - 1));
    std::free(tree);
    return found;
}

// The next event; nullptr once the connection fails or the program has ended.
xcb_generic_event_t* NextEvent(xcb_connection_t* c, pid_t program, bool& ended)
{
    pollfd watch{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(c))
            return event;
        if (xcb_connection_has_error(c))
            return nullptr;
        if (waitpid(program, nullptr, WNOHANG) == program) {
            ended = true;
            return nullptr;
        }
        poll(&watch, 1, kExitCheckMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    std::chrono::milliseconds settle{0};
    if (argc > 2 && std::strcmp(argv[1], "-s") == 0) {
        settle = std::chrono::milliseconds(std::atoi(argv[2]));
        first = 3;
    }
    if (argc <= first)
        return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (const int error = xcb_connection_has_error(c)) {
        std::fprintf(stderr, "wait-mapped: no X display (xcb error %d)\n", error);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    pid_t program = 0;
    if (posix_spawn(&program, argv[first], nullptr, nullptr, argv + first, environ) != 0) {
        std::fprintf(stderr, "wait-mapped: cannot start %s\n", argv[first]);
        return 2;
    }
    // A window manager maps our window inside its frame: the frame's mapping is what the root
    // reports, so every mapping is a reason to look.
    bool mapped = false;
    bool ended = false;
    while (!mapped) {
        xcb_generic_event_t* event = NextEvent(c, program, ended);
        if (!event)
            break;
        const bool mapping = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        std::free(event);
        mapped = mapping && Mapped(c, root, 1);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    rusage usage{};
    if (mapped)
        std::this_thread::sleep_for(settle);
    if (!ended) {
        kill(program, SIGTERM);
        wait4(program, nullptr, 0, &usage);
    }
    if (!mapped)
        std::fprintf(stderr, "wait-mapped: %s %s before its window was mapped\n", argv[first],
                     ended ? "ended" : "lost the display");
    if (mapped)
        std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()),
                    usage.ru_maxrss);
    xcb_disconnect(c);
    return mapped ? 0 : 1;
}
