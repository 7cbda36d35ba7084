// Any file may be named as a screen saver: whatever its first bytes, the look for our module
// name ends, and a key it finds is text from inside those bytes.
#include "platform/win/BuiltinPrograms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string key = win::BuiltinPrograms::SaverKeyIn({data, size});
    if (!key.empty() && std::string_view(reinterpret_cast<const char*>(data), size).find(key) == std::string_view::npos)
        std::abort();
    return 0;
}
