#pragma once
// The four lists the dialog keeps for the whole run: the bar's buttons and the changers use them.
#include "config/LaunchList.h"
#include "config/ScreenSaverList.h"
#include "config/SoundOutline.h"
#include "config/WallpaperList.h"

struct ConfigLists {
    LaunchList launch;
    SoundOutline sounds;
    WallpaperList wallpapers;
    ScreenSaverList savers;
};
