#include "config/SetDeskWallpaper.h"

#include "platform/vcl/IniSave.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/System.h"

void SetDeskWallpaper(const std::string& path, bool tiled)
{
    std::string text = path;
    {
        // The tile key is read back from the save when the picture is shown; a picture the
        // machine refuses drops the save with the tile key.
        vcl::IniSave save;
        vcl::TIniFile("win.ini").WriteString("Desktop", "TileWallPaper", tiled ? "1" : "0");
        if (win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, text.data(), win::SPIF_UPDATEINIFILE))
            save.Commit();
    }
    win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, text.data(), win::SPIF_SENDWININICHANGE);
}
