// The system parameters of the desktop host: kept here and, as Windows does, in WIN.INI; the
// wallpaper is also painted on the desktop.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/RootWallpaper.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"

#include <QFile>
#include <QImage>

#include <string>

namespace host {

namespace {

// Paints the bitmap on the desktop, tiled when WIN.INI says so, else centred on the desktop
// colour; false when the file cannot be read as a picture.
bool ShowWallpaper(const std::string& path)
{
    const auto file = dos::DosNamespace::Current().ToHost(path);
    QImage picture;
    if (!file || !picture.load(QFile::decodeName(file->c_str())))
        return false;
    const bool tiled = win::GetPrivateProfileInt("Desktop", "TileWallPaper", 0, "win.ini") == 1;
    const win::COLORREF desktop = win::GetSysColor(win::COLOR_BACKGROUND);
    RootWallpaper::Paint(picture, tiled, qRgb(desktop & 0xFF, (desktop >> 8) & 0xFF, (desktop >> 16) & 0xFF));
    return true;
}

} // namespace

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
        if (!ShowWallpaper(path))
            return false;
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
