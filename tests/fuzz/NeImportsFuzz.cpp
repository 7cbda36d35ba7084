// Any file may be named as a screen saver: whatever its bytes, the read of its imported modules
// ends, and every module name it gives is at most 255 bytes found inside the file.
#include "platform/win/NeModuleReferences.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto modules = win::NeModuleReferences::Read({data, size});
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const auto& module : modules.value_or(std::vector<std::string>()))
        if (module.size() > 255 || file.find(module) == std::string_view::npos)
            std::abort();
    return 0;
}
