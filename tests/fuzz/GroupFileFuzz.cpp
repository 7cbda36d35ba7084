// Group files come from old Windows installations and disks: any bytes, any offsets.
#include "progman/GroupCatalogue.h"
#include "progman/GroupFileReader.h"
#include "progman/ItemLine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A group indexes its records with 16-bit offsets: past 64 KiB only tags could follow.
    constexpr std::size_t kMaxInput = 64 * 1024;
    const auto group = progman::GroupFileReader::Read(std::span(data, std::min(size, kMaxInput)), "FALLBACK");
    if (!group)
        return 0;
    if (group->name.empty())
        std::abort();
    // Every line offered stays one line the launcher can take apart.
    for (const auto& item : group->items)
        if (const auto line = progman::FormatItemLine(item))
            if (line->size() > progman::kMaxLine || line->find_first_of("\r\n") != std::string::npos)
                std::abort();
    const progman::GroupCatalogue catalogue({*group});
    for (const auto& offered : catalogue.Groups()) {
        const auto reply = catalogue.Reply(offered.name);
        if (!reply || reply->empty() || reply->substr(reply->size() - 2) != "\r\n")
            std::abort();
    }
    return 0;
}
