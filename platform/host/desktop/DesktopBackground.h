#pragma once
// A desktop's own background service, which draws the wallpaper over (or instead of) the root
// window: given a picture file it reads, it shows it tiled or centred over the colour.
#include <QRgb>

#include <filesystem>

namespace host {

class DesktopBackground {
public:
    virtual ~DesktopBackground() = default;

    // False when the service refuses or is not there.
    virtual bool Set(const std::filesystem::path& picture, bool tiled, QRgb background) = 0;
    // How the wallpaper is set, for the log: "GSettings", "the portal", ...
    virtual const char* Way() const = 0;
};

} // namespace host
