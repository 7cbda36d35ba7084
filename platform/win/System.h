#pragma once
// Machine queries of KERNEL, USER and MMSYSTEM, answered by the installed host; the system
// colours come from WIN.INI [colors] on every host.
#include "platform/win/WinTypes.h"

namespace win {

DWORD GetVersion();
int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* time);
UINT waveOutGetNumDevs();
// The set actions SPI_SETSCREENSAVEACTIVE, SPI_SETSCREENSAVETIMEOUT and SPI_SETDESKWALLPAPER
// (pvParam: the zero-terminated DOS path); fWinIni holds SPIF_UPDATEINIFILE and SPIF_SENDWININICHANGE.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

} // namespace win
