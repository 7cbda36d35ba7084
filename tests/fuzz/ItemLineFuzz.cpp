// Item lines and stored list values come from other programs and hand-edited files: any bytes.
#include "core/GetField.h"
#include "core/TGroupItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TGroupItem item(text);
    if (item.ItemLine.size() > kMaxText || item.Title.size() > kMaxText || item.CommandLine.size() > kMaxText)
        std::abort();
    // Every field of the line, by each separator the program uses, stays inside the cut text.
    for (std::string_view separator : {",", "\"", "^", "\t", ".", " ", "SCRNSAVE"})
        for (std::int16_t n = 0; n < 12; ++n)
            if (GetField(text, separator, n).size() > kMaxText)
                std::abort();
    return 0;
}
