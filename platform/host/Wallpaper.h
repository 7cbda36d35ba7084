#pragma once
// The desktop's background picture, as one way of the machine shows it (the X root window, a
// compositor's background, a desktop's own service).
#include "platform/host/DesktopParameters.h"

#include <string>

namespace host {

class Wallpaper {
public:
    virtual ~Wallpaper() = default;

    // Shows the picture at the DOS path in the style; false, with the desktop as it was, when it
    // cannot be shown.
    virtual bool Show(const std::string& dosPath, const WallpaperStyle& style) = 0;
};

} // namespace host
