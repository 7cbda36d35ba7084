#pragma once
// USER's help call. The help viewer is our winhelp program next to the running one; it shows
// the topic of a context number of a help file in a window of its own.
#include "platform/types/WinTypes.h"

namespace win {

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;

// A bare file name is looked up without case in the Windows directory, then in the folder of
// the running program; any other name is a DOS path. HELP_CONTEXT shows topic `data`,
// HELP_CONTENTS the contents. FALSE when the file is not found, the viewer cannot be started
// or the command is not one of these. HELP_QUIT leaves open viewers to the user and is TRUE.
BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data);

} // namespace win
