#pragma once
// Machine queries of KERNEL, USER and MMSYSTEM, answered by the installed host; the system
// colours come from WIN.INI [colors] on every host.
#include "platform/types/BoxKind.h"
#include "platform/types/WinTypes.h"

#include <functional>
#include <string>

namespace win {

DWORD GetVersion();
int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* time);
UINT waveOutGetNumDevs();
// Plays the WIN.INI [sounds] wave of the box kind's event (SystemHand, SystemQuestion,
// SystemExclamation, SystemAsterisk, else SystemDefault) beside any other sound; a bare file name
// is taken from the Windows directory. Nothing is heard when the event has no wave.
BOOL MessageBeep(UINT uType);
// The DOS path of the wave WIN.INI [sounds] names for the event (the value's text before its
// comma), a bare file name being in the Windows directory; empty when it names none.
std::string EventSoundWave(const char* event);
// The set actions SPI_SETSCREENSAVEACTIVE, SPI_SETSCREENSAVETIMEOUT and SPI_SETDESKWALLPAPER
// (pvParam: the zero-terminated DOS path). The host makes the setting; then SPIF_UPDATEINIFILE
// records it in WIN.INI ([windows] ScreenSaveActive, ScreenSaveTimeOut; [Desktop] Wallpaper) and
// SPIF_SENDWININICHANGE posts WM_WININICHANGE to this program's windows. FALSE when the host
// refuses the setting (nothing is recorded) or WIN.INI cannot be written.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);
// A modal message box that the class library makes: `show` makes it, shows it and returns when
// the user has closed it; the machine calls it when it can show windows, and the kind, caption
// and text are for a machine that cannot.
void ShowMessageBox(host::BoxKind kind, const std::string& caption, const std::string& text,
                    const std::function<void()>& show);

} // namespace win
