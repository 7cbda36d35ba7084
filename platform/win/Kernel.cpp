#include "platform/win/Kernel.h"

#include "platform/dos/DosNamespace.h"

#include <cstring>

namespace win {

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    const std::string directory = dos::DosNamespace::WindowsDirectory();
    const auto needed = static_cast<UINT>(directory.size() + 1);
    if (!buffer || size < needed)
        return needed;
    std::memcpy(buffer, directory.c_str(), needed);
    return static_cast<UINT>(directory.size());
}

} // namespace win
