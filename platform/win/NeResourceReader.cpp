#include "platform/win/NeResourceReader.h"

namespace win {

namespace {

constexpr std::uint64_t kResourceTableField = 0x24;
constexpr std::uint64_t kResidentNamesField = 0x26;
constexpr std::uint64_t kTypeInfoSize = 8;
constexpr std::uint64_t kNameInfoSize = 12;
constexpr std::uint16_t kIntegerId = 0x8000;
// Real modules use shifts of 4 to 9; a larger one can only come from a damaged file.
constexpr std::uint16_t kMaxShift = 24;

} // namespace

IconResources NeResourceReader::ReadIcons(Bytes file, std::uint64_t neHeader)
{
    const ByteReader in(file);
    IconResources found;
    const auto tableOffset = in.U16(neHeader + kResourceTableField);
    const auto residentNames = in.U16(neHeader + kResidentNamesField);
    // A module without resources has its (empty) resource table where the resident names begin.
    if (!tableOffset || !residentNames || *tableOffset == *residentNames)
        return found;
    const std::uint64_t table = neHeader + *tableOffset;
    const auto shift = in.U16(table);
    if (!shift || *shift > kMaxShift)
        return found;

    std::uint64_t at = table + 2;
    while (true) {
        const auto typeId = in.U16(at);
        const auto count = in.U16(at + 2);
        if (!typeId || *typeId == 0 || !count)
            break;
        at += kTypeInfoSize;
        const bool named = (*typeId & kIntegerId) == 0;
        const std::uint16_t type = *typeId & ~kIntegerId;
        for (std::uint32_t i = 0; i < *count; ++i, at += kNameInfoSize) {
            if (!in.Has(at, kNameInfoSize))
                return found;
            if (named || (type != RT_GROUP_ICON && type != RT_ICON))
                continue;
            const std::uint64_t offset = std::uint64_t(*in.U16(at)) << *shift;
            const std::uint64_t length = std::uint64_t(*in.U16(at + 2)) << *shift;
            const std::uint16_t id = *in.U16(at + 6);
            // Lengths are rounded up to the alignment, so the last resource may reach past the end.
            const Bytes data = in.SliceUpTo(offset, length).value_or(Bytes());
            if (type == RT_GROUP_ICON)
                found.groups.push_back(data);
            else if (id & kIntegerId)
                found.icons.emplace(std::uint16_t(id & ~kIntegerId), data);
        }
    }
    return found;
}

} // namespace win
