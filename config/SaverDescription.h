#pragma once
// The description a screen saver carries in its file: the module description of a 16-bit
// Windows executable, after its "SCRNSAVE" prefix.
#include "platform/win/Kernel.h"

#include <string>
#include <vector>

// The description read from an open file; empty when the file is not a 16-bit executable, its
// description has no "SCRNSAVE", or any read comes back short. The file is left open.
std::string ReadSaverDescription(win::HFILE file);
// Opens the file (a DOS path), reads its description and closes it once. A file that cannot be
// opened shows "Could not open " with the name and gives an empty text; so does an empty name,
// without a message.
std::string GetSaverDescription(const std::string& fileName);
// The description list's rows for the files of a folder, in the order given: description, tab,
// "^", the file's DOS path. Files without a description are left out.
std::vector<std::string> DescriptionRows(const std::string& folder, const std::vector<std::string>& names);
