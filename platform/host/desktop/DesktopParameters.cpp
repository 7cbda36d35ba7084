// The machine effect of the system parameters on the desktop: the screen-saver switch and delay
// drive the saver service, the wallpaper is shown on the desktop.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/host/desktop/DesktopWallpaper.h"
#include "platform/host/desktop/SaverService.h"
#include "platform/host/desktop/X11Session.h"

#include <string>

namespace host {

bool DesktopHost::SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags)
{
    (void)flags; // recording and announcing are the layer's
    switch (action) {
    case win::SPI_SETSCREENSAVEACTIVE:
        m_screenSaveActive = uiParam != 0;
        ConfigureSaverService();
        return true;
    case win::SPI_SETSCREENSAVETIMEOUT:
        m_screenSaveTimeOut = uiParam;
        ConfigureSaverService();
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

void DesktopHost::ConfigureSaverService()
{
    // The service's timer needs the event loop; without a switch on there is nothing to serve.
    if (!m_saverService && (!m_screenSaveActive || !QCoreApplication::instance()))
        return;
    if (!m_saverService)
        m_saverService = std::make_unique<SaverService>([this] {
            X11Session* x = X11();
            const win::HWND active = x ? x->Active().Active() : 0;
            return active != 0 && x->Windows().CoversRoot(xcb_window_t(active));
        });
    m_saverService->Configure(m_screenSaveActive, m_screenSaveTimeOut);
}

} // namespace host
