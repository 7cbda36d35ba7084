#pragma once
// KERNEL functions of the layer.
#include "platform/win/WinTypes.h"

namespace win {

// Copies "C:\WINDOWS" with its terminating NUL and returns its length without the NUL; when
// `size` cannot hold it, leaves the buffer alone and returns the size it needs, NUL included.
UINT GetWindowsDirectory(char* buffer, UINT size);

} // namespace win
