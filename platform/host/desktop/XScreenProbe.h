#pragma once
// The size of the X display's default screen, read straight from Xlib for processes that have
// no Qt application (tools, tests, early start-up).
#include <optional>

namespace host {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class XScreenProbe {
public:
    // The default screen of the display named by DISPLAY; nullopt when no display can be opened.
    static std::optional<ScreenSize> DefaultScreenSize();
};

} // namespace host
