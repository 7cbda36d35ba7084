// Other processes for the desktop host's X11 tests. Each writes its answer as one line to the
// descriptor it is given, then (where it has something to keep) waits until it is ended.
//   lock GOFD OUTFD        waits for EOF on GOFD, then writes "<pid> <PreviousInstance()>"
//   activate OUTFD         a second copy's start, the program's own: hands the user back to the
//                          first copy's application window; writes "<previous> <hwnd>"
//   window CLASS OUTFD     maps a plain X window of that class; writes "<window> <pid>"
#include "app/ActivatePreviousInstance.h"
#include "platform/host/Host.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Window.h"

#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Lock(int goFd, int outFd)
{
    char c;
    while (read(goFd, &c, 1) > 0) {
    }
    host::DesktopHost host;
    dprintf(outFd, "%d %u\n", int(getpid()), unsigned(host.Programs().PreviousInstance()));
    for (;;)
        pause();
}

int Activate(int outFd)
{
    host::DesktopHost host;
    host::Host::Install(&host);
    const win::HINSTANCE previous = win::GetPreviousInstance();
    const win::HWND found = ActivatePreviousInstance();
    dprintf(outFd, "%u %u\n", unsigned(previous), unsigned(found));
    host::Host::Install(nullptr);
    return 0;
}

xcb_atom_t Intern(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

int Window(const std::string& className, int outFd)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t background = screens.data->white_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 100, 100, 300, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, XCB_CW_BACK_PIXEL, &background);
    const std::string wmClass = className + '\0' + className + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        std::uint32_t(wmClass.size()), wmClass.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(className.size()), className.data());
    const auto pid = std::uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Intern(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(c, window);
    // A round trip: the server has mapped the window before anyone hears of it.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    dprintf(outFd, "%u %d\n", unsigned(window), int(getpid()));
    while (xcb_generic_event_t* event = xcb_wait_for_event(c))
        std::free(event);
    xcb_disconnect(c);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "lock" && argc == 4)
        return Lock(std::atoi(argv[2]), std::atoi(argv[3]));
    if (command == "activate" && argc == 3)
        return Activate(std::atoi(argv[2]));
    if (command == "window" && argc == 4)
        return Window(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: %s lock GOFD OUTFD | activate OUTFD | window CLASS OUTFD\n", argv[0]);
    return 2;
}
