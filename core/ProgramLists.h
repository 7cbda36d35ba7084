#pragma once
// The program's four lists for the whole run: the bar's buttons and the changers use them, the
// dialog loads them at its creation, edits them and writes them at OK.
#include "core/LaunchList.h"
#include "core/ScreenSaverList.h"
#include "core/SoundOutline.h"
#include "core/WallpaperList.h"

struct ProgramLists {
    LaunchList Launch;
    SoundOutline Sounds;
    WallpaperList Wallpapers;
    ScreenSaverList Savers;
};
