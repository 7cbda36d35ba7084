#pragma once
// The wallpaper on KDE Plasma: a script for the shell's D-Bus scripting interface
// (org.kde.PlasmaShell.evaluateScript) that gives every desktop of every screen the image
// wallpaper with the picture, tiled or centred (padded), over the desktop colour.
#include "platform/host/desktop/DesktopBackground.h"

#include <string>

namespace host {

class PlasmaBackground : public DesktopBackground {
public:
    // False when the shell is not on the session bus or its script fails.
    bool Set(const std::filesystem::path& picture, bool tiled, QRgb background) override;
    const char* Way() const override { return "the shell's script org.kde.PlasmaShell.evaluateScript"; }

    // The script for the picture.
    static std::string Script(const std::filesystem::path& picture, bool tiled, QRgb background);
};

} // namespace host
