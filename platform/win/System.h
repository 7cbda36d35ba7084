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

} // namespace win
