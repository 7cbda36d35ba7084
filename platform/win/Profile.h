#pragma once
// The private-profile functions of KERNEL. A bare file name ("MORVANE.INI") is a file in the
// Windows directory; other names are DOS paths.
#include "platform/types/WinTypes.h"

namespace win {

// A null section lists the section names and a null key the key names of the section, as
// double-null lists; otherwise copies the value (or the default) cut at 255 bytes and at
// size - 1. Returns the bytes copied before the final NUL.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file);
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);
// A null value deletes the key, a null key deletes the section. FALSE when the write is refused.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

} // namespace win
