#pragma once
// Makes a picture the desktop wallpaper as Activate and the wallpaper changer do: WIN.INI's
// [Desktop] TileWallPaper first, then SPI_SETDESKWALLPAPER to record it and to announce it. The
// two keys reach WIN.INI in one replacement, once the machine has taken the picture; a picture
// it refuses leaves WIN.INI as it was.
#include <string>

void SetDeskWallpaper(const std::string& path, bool tiled);
