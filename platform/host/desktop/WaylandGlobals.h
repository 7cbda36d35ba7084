#pragma once
// What the session's Wayland compositor offers, asked over a connection of our own that is
// closed again at once (the bar itself is an X client, on XWayland).
#include <string_view>

namespace host {

class WaylandGlobals {
public:
    // Whether the compositor of WAYLAND_DISPLAY offers the named global interface; false when
    // none can be reached.
    static bool Offers(std::string_view interfaceName);
};

} // namespace host
