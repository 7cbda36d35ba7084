// The machine effect of the system parameters on the desktop: the screen-saver switch and delay
// are kept for the saver service, the wallpaper is painted on the desktop.
#include "platform/host/desktop/DesktopHost.h"

#include "platform/LogCategories.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/RootWallpaper.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <string>

namespace host {

namespace {

// Paints the bitmap on the desktop, tiled when WIN.INI says so, else centred on the desktop
// colour; false when the file cannot be read as a picture.
bool ShowWallpaper(const std::string& path)
{
    const auto file = dos::DosNamespace::Current().ToHost(path);
    if (!file) {
        qCWarning(lcPicture) << "wallpaper" << path.c_str() << "names no file";
        return false;
    }
    QImageReader reader(QFile::decodeName(file->c_str()));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qCWarning(lcPicture) << "wallpaper" << file->c_str() << "does not load:" << reader.errorString();
        return false;
    }
    const bool tiled = win::GetPrivateProfileInt("Desktop", "TileWallPaper", 0, "win.ini") == 1;
    const win::COLORREF desktop = win::GetSysColor(win::COLOR_BACKGROUND);
    RootWallpaper::Paint(picture, tiled, qRgb(desktop & 0xFF, (desktop >> 8) & 0xFF, (desktop >> 16) & 0xFF));
    return true;
}

} // namespace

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
        if (!ShowWallpaper(path))
            return false;
        m_wallpaper = path;
        return true;
    default:
        return false;
    }
}

} // namespace host
