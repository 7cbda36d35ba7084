// The pick list's tab stops come from stored form text and from callers: any bytes.
#include "controls/TabStopList.h"

#include "platform/vcl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TabStopList list;
    try {
        list.Assign(text);
    } catch (const vcl::Exception& e) {
        // what() ends at a NUL byte of the stop.
        if (text.find('\0') == std::string_view::npos && !std::string_view(e.what()).ends_with(" is an invalid tab stop"))
            std::abort();
    }
    // Only tested stops are kept: converting them never fails, and a text short enough to read
    // back whole parses to the same stops.
    if (list.Positions(7).size() != list.Entries().size() || list.Text().size() > 255)
        std::abort();
    const std::string back = list.Text();
    if (back.size() < 255) {
        TabStopList again;
        again.Assign(back);
        if (again.Entries() != list.Entries())
            std::abort();
    }
    return 0;
}
