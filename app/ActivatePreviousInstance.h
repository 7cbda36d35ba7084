#pragma once
// Hands the user back to the first copy of the program: finds its application window and
// restores it from its icon or raises it. The window handed back, or 0 when there is none.
#include "platform/types/WinTypes.h"

win::HWND ActivatePreviousInstance();
