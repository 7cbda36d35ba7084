/*
 * Writes the tiling flag to WIN.INI, then passes the picture's path to the system twice, first to
 * store it and then to broadcast the change.
 */
#include "config/SetDeskWallpaper.h"

#include "platform/vcl/TIniFile.h"
#include "platform/win/System.h"

void SetDeskWallpaper(const std::string& path, bool tiled)
{
    {
        vcl::TIniFile winIni("win.ini");
        winIni.WriteString("Desktop", "TileWallPaper", tiled ? "1" : "0");
    }
    std::string text = path;
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, text.data(), win::SPIF_UPDATEINIFILE);
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, text.data(), win::SPIF_SENDWININICHANGE);
}
