#pragma once
// The program-wide values: the settings held in memory and the run-time values the bar sets
// when it is created, shared by the bar, its timer, the changers and the dialog.
#include "core/WindowSettings.h"

#include <string>

extern WindowSettings Settings;

extern std::string WindowsDir;
extern bool FirstRun;
extern bool NewerWindows;
extern bool SoundAvailable;
extern bool LaunchListChanged;
extern bool SaverHasRun;
// Seconds since midnight of the last sound change, and minutes since midnight of the last
// wallpaper change.
extern double SoundTimeBase;
extern double WallpaperTimeBase;
