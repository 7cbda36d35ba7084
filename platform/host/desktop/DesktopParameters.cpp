// The system parameters of the desktop host: kept here and, as Windows does, in WIN.INI.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/Profile.h"
#include "platform/win/Window.h"

#include <string>

namespace host {

bool DesktopHost::SystemParametersInfo(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags)
{
    const char* section = "windows";
    const char* key = nullptr;
    std::string value;
    switch (action) {
    case win::SPI_SETSCREENSAVEACTIVE:
        m_screenSaveActive = uiParam != 0;
        key = "ScreenSaveActive";
        value = std::to_string(m_screenSaveActive ? 1 : 0);
        break;
    case win::SPI_SETSCREENSAVETIMEOUT:
        m_screenSaveTimeOut = uiParam;
        key = "ScreenSaveTimeOut";
        value = std::to_string(uiParam);
        break;
    case win::SPI_SETDESKWALLPAPER:
        m_wallpaper = path;
        section = "Desktop";
        key = "Wallpaper";
        value = path;
        break;
    default:
        return false;
    }
    if ((flags & win::SPIF_UPDATEINIFILE) && !win::WritePrivateProfileString(section, key, value.c_str(), "win.ini"))
        return false;
    // Only this program's windows hear of it: other programs do not read this layer's WIN.INI.
    if (flags & win::SPIF_SENDWININICHANGE)
        for (const win::HWND hwnd : win::OwnWindowHandles())
            win::PostMessage(hwnd, win::WM_WININICHANGE, 0, 0);
    return true;
}

} // namespace host
