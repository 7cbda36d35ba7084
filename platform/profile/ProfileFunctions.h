#pragma once
// The private-profile functions as Windows defines them, over a host path; the win functions
// resolve the profile name and call these. An empty path is a file that does not exist.
#include "platform/types/WinTypes.h"

#include <filesystem>

namespace profile {

// A null section lists the section names, a null key the key names of the section, both as
// double-null lists; otherwise the value or the default. Returns the bytes copied before the
// final NUL.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const std::filesystem::path& file);
win::UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                               const std::filesystem::path& file);
// A null value deletes the key, a null key the section. `name` is the file as the program
// named it, for the message when a batch of writes cannot replace it.
win::BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                                    const std::filesystem::path& file, const char* name = nullptr);

} // namespace profile
