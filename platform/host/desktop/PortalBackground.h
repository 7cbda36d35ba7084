#pragma once
// The wallpaper on other Wayland desktops: the picture handed to the desktop portal
// (org.freedesktop.portal.Wallpaper.SetWallpaperFile) as an open file, without a preview, for
// the background; how it is placed is the desktop's choice.
#include "platform/host/desktop/DesktopBackground.h"

namespace host {

class PortalBackground : public DesktopBackground {
public:
    // False when no portal answers or it refuses the call.
    bool Set(const std::filesystem::path& picture, bool tiled, QRgb background) override;
    const char* Way() const override { return "the portal's org.freedesktop.portal.Wallpaper"; }
};

} // namespace host
