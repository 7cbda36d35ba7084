#pragma once
// The program's values for one run: the settings held in memory, the program's lists and the
// run-time values the bar sets when it is created, shared by the bar, its timer, the changers and
// the dialog. The
// program's entry owns the one instance and hands it to the windows by reference.
#include "core/PickSequence.h"
#include "core/ProgramLists.h"
#include "core/WindowSettings.h"

#include <array>
#include <string>

struct ProgramState {
    WindowSettings Settings;
    ProgramLists Lists;

    std::string WindowsDir;
    bool FirstRun = false;
    bool NewerWindows = false;
    bool SoundAvailable = false;
    bool LaunchListChanged = false;
    bool SaverHasRun = false;
    // Seconds since midnight of the last sound change, and minutes since midnight of the last
    // wallpaper change.
    double SoundTimeBase = 0;
    double WallpaperTimeBase = 0;
    PickSequence Picks;
    // The WIN.INI [sounds] value last chosen for each of the seven events, in their table's
    // order; empty until one is chosen, and never cleared.
    std::array<std::string, 7> EventSoundValues;
};
