#pragma once
// Makes a picture the desktop wallpaper as Activate and the wallpaper changer do: WIN.INI's
// [Desktop] TileWallPaper first, then SPI_SETDESKWALLPAPER to record it and to announce it.
#include <string>

void SetDeskWallpaper(const std::string& path, bool tiled);
