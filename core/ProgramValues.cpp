/*
 * Gives the shared values their single definitions; Settings starts at the key table's defaults.
 */
#include "core/ProgramValues.h"

WindowSettings Settings;

std::string WindowsDir;
bool FirstRun = false;
bool NewerWindows = false;
bool SoundAvailable = false;
bool LaunchListChanged = false;
bool SaverHasRun = false;
double SoundTimeBase = 0;
double WallpaperTimeBase = 0;
