#pragma once
// The machine effect of a system parameter set through SystemParametersInfo; recording it in
// WIN.INI and announcing it to the windows is the layer's, the same on every host.
#include "platform/types/WinTypes.h"

#include <string>

namespace host {

// How the wallpaper is shown: WIN.INI's TileWallPaper and the desktop colour, read by the layer.
struct WallpaperStyle {
    bool tiled = false;
    win::COLORREF background = 0;
};

class DesktopParameters {
public:
    virtual ~DesktopParameters() = default;

    // One of the set actions with its uiParam, the DOS path and the style for SPI_SETDESKWALLPAPER
    // (empty and unused for the others) and the caller's SPIF_ flags. False when the machine
    // refuses the setting.
    virtual bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path,
                              const WallpaperStyle& style, win::UINT flags) = 0;

    // The installed host's.
    static DesktopParameters& Current();
};

} // namespace host
