// wait-mapped PROGRAM: starts PROGRAM, waits until a viewable window titled "Tessaly" is on the X
// display, prints the microseconds from the start to then, and ends the program. It looks again
// at every window mapped on the screen, so it adds no polling of its own to the figure.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

bool Titled(xcb_connection_t* c, xcb_window_t w)
{
    const auto cookie = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    const int length = xcb_get_property_value_length(reply);
    const bool match = length == 7 && std::memcmp(xcb_get_property_value(reply), "Tessaly", 7) == 0;
    free(reply);
    return match;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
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
    free(tree);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const auto start = std::chrono::steady_clock::now();
    pid_t program = 0;
    if (posix_spawn(&program, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return 2;
    // A window manager maps our window inside its frame: the frame's mapping is what the root
    // reports, so every mapping is a reason to look.
    bool mapped = false;
    while (!mapped) {
        xcb_generic_event_t* event = xcb_wait_for_event(c);
        if (!event)
            break;
        const bool mapping = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        free(event);
        mapped = mapping && Mapped(c, root, 1);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (mapped)
        std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(c);
    return mapped ? 0 : 1;
}
