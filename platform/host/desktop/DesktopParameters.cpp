// The machine effect of the system parameters on the desktop: the screen-saver switch and delay
// are kept for the saver service, the wallpaper is shown on the desktop.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/host/desktop/DesktopWallpaper.h"

#include <string>

namespace host {

bool DesktopHost::SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags)
{
    (void)flags; // recording and announcing are the layer's
    switch (action) {
    case win::SPI_SETSCREENSAVEACTIVE:
        m_screenSaveActive = uiParam != 0;
        return true;
    case win::SPI_SETSCREENSAVETIMEOUT:
        m_screenSaveTimeOut = uiParam;
        return true;
    case win::SPI_SETDESKWALLPAPER:
        if (!m_desktopWallpaper)
            m_desktopWallpaper = std::make_unique<DesktopWallpaper>(*this);
        if (!m_desktopWallpaper->Show(path))
            return false;
        m_wallpaper = path;
        return true;
    default:
        return false;
    }
}

} // namespace host
