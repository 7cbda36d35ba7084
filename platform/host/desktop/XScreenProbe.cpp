/*
 * Opens a short-lived connection to the display, reads its default screen's size in pixels and
 * closes it again before answering.
 */
#include "platform/host/desktop/XScreenProbe.h"

#include <X11/Xlib.h>

namespace host {

std::optional<ScreenSize> XScreenProbe::DefaultScreenSize()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const int screen = DefaultScreen(display);
    const ScreenSize size{DisplayWidth(display, screen), DisplayHeight(display, screen)};
    XCloseDisplay(display);
    return size;
}

} // namespace host
