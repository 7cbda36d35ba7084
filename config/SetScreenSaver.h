#pragma once
// Makes a saver the system's screen saver as Select and the screen-saver changer do: SYSTEM.INI
// [boot] SCRNSAVE.EXE names its file. A refused write raises "Unable to write to system.ini".
#include <string>

void SetScreenSaver(const std::string& path);
