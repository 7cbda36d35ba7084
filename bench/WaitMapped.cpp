// wait-mapped PROGRAM: starts PROGRAM and returns as soon as a viewable window titled "Tessaly"
// is on the X display, then ends the program; timing the whole run gives start-to-mapped.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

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
    pid_t program = 0;
    if (posix_spawn(&program, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool mapped = false;
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        mapped = Mapped(c, root, 1);
        if (!mapped)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(c);
    return mapped ? 0 : 1;
}
