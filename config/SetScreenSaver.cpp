/*
 * Stores the given path in SYSTEM.INI through a temporary TIniFile.
 */
#include "config/SetScreenSaver.h"

#include "platform/vcl/TIniFile.h"

void SetScreenSaver(const std::string& path) { vcl::TIniFile("system.ini").WriteString("boot", "SCRNSAVE.EXE", path); }
