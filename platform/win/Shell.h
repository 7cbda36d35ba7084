#pragma once
// SHELL's icon and start functions, with the icon handles they hand out. Files are DOS paths.
#include "platform/types/WinTypes.h"

#include <functional>

class QImage;

namespace win {

using HICON = HANDLE;

// The answers below 33 of ShellExecute and WinExec; 0 means out of memory or resources.
constexpr HINSTANCE ERROR_FILE_NOT_FOUND = 2;
constexpr HINSTANCE ERROR_PATH_NOT_FOUND = 3;
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;
constexpr HINSTANCE SE_ERR_OOM = 8;
constexpr HINSTANCE ERROR_BAD_FORMAT = 11;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

// ExtractIcon's answer for a file that is neither a program, a library nor an icon file.
constexpr HICON kNotAnIconFile = 1;
constexpr UINT kIconCount = 0xFFFF;

// Icon `index` of an .ICO file (index 0), an NE or PE module (the index counts its icon groups
// in resource order) or a PNG, XPM or SVG picture (index 0). 0 when the file holds no icon at
// that index, kNotAnIconFile for any other file; with kIconCount the number of icons instead.
// NOTEPAD.EXE and WINHELP.EXE in the Windows directory give the built-ins' icons when the files
// there have none.
HICON ExtractIcon(HINSTANCE instance, const char* file, UINT index);
// The best image of an .ICO file for 32 × 32, or a picture's; 0 when the file holds none.
HICON LoadIconFromFile(const char* icoFile);
// FALSE when the handle was not given out (or was destroyed already).
BOOL DestroyIcon(HICON icon);
// The icon's image, 32 × 32 ARGB32, to draw at that size; nullptr for 0, kNotAnIconFile and
// handles destroyed.
const QImage* IconImage(HICON icon);

// Starts a program or opens a document (verb "open" or none): a Linux program, a built-in
// stand-in (NOTEPAD.EXE, WINHELP.EXE), a desktop entry, or a document or folder through the
// desktop's opener. The parameters become separate arguments, DOS paths among them host paths.
// A value above 32 on success, else one of the codes above; a DOS or Windows program (MZ) is
// ERROR_BAD_FORMAT, except a screen saver, which our saver program or the Windows runner runs
// (ERROR_BAD_FORMAT without the runner, ERROR_FILE_NOT_FOUND when a module it imports is missing). The owner and the show command are not used: Linux programs place their
// own windows.
HINSTANCE ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                       const char* directory, int showCommand);
// The first word of the command line is the program, found as ShellExecute finds it, the
// rest its arguments. Above 31 on success, else ShellExecute's codes.
UINT WinExec(const char* commandLine, UINT show);
// The default processing of SC_SCREENSAVE: WinExec of SYSTEM.INI [boot] SCRNSAVE.EXE with " /s";
// its answer, or ERROR_FILE_NOT_FOUND when SYSTEM.INI names no saver.
UINT StartScreenSaver();

// Whether the DOS file is a screen saver that only the Windows runner runs: a Windows module
// ending in .SCR that is not one of our built-in savers.
BOOL IsRunnerSaver(const char* file);
// Prepares the runner's part of the prefix in the background when the runner is installed and
// the prefix lacks it, and then keeps the runner warm for savers to start at once (at once when
// the prefix is prepared); `ended` is called once a preparation is over. FALSE when nothing is
// prepared.
BOOL PrepareWindowsRunner(std::function<void()> ended);
// Whether that preparation runs now.
BOOL IsWindowsRunnerPreparing();
// Calls `failed` when the saver that WinExec handed to the runner as `instance` ends within a
// second without having had a window, so could not run; never for any other start.
void OnStartFailure(HINSTANCE instance, std::function<void()> failed);

} // namespace win
