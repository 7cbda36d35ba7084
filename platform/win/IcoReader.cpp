/*
 * Turns an icon directory into a list of entries and ranks them for drawing. Both public readers
 * share one private loop and differ only in the entry size and the last field they fill. A caller
 * gets an order from Preference and, for an .ICO file, passes the chosen entry and the same file
 * bytes to ImageOf.
 */
#include "platform/win/IcoReader.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace win {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint64_t kHeaderSize = 6;
constexpr std::uint64_t kFileEntrySize = 16;
constexpr std::uint64_t kGroupEntrySize = 14;

// Old icons leave the bit count 0 and give the palette size instead.
int EffectiveBits(const IconDirEntry& entry)
{
    if (entry.bitCount != 0)
        return entry.bitCount;
    switch (entry.colorCount) {
    case 2: return 1;
    case 16: return 4;
    // A colour count of 0 also lands here, so such an entry ranks as 8 bits.
    default: return 8;
    }
}

} // namespace

std::optional<std::vector<IconDirEntry>> IcoReader::ReadIconFile(Bytes file)
{
    return ReadDirectory(file, kFileEntrySize, false);
}

std::optional<std::vector<IconDirEntry>> IcoReader::ReadGroup(Bytes group)
{
    return ReadDirectory(group, kGroupEntrySize, true);
}

std::optional<std::vector<IconDirEntry>> IcoReader::ReadDirectory(Bytes bytes, std::uint64_t entrySize, bool group)
{
    const ByteReader in(bytes);
    const auto count = in.U16(4);
    // A field past the end is an empty optional and unequal to either constant, so input too short
    // for the header is refused too.
    if (in.U16(0) != 0 || in.U16(2) != kIconType || !count)
        return std::nullopt;
    std::vector<IconDirEntry> entries;
    // Stops at the first entry that is cut off and keeps those before it. The whole entry is
    // checked, so the reads below have values. The second group entry starts at 6 + 14 = 20.
    for (std::uint64_t i = 0; i < *count && in.Has(kHeaderSize + i * entrySize, entrySize); ++i) {
        const std::uint64_t at = kHeaderSize + i * entrySize;
        IconDirEntry entry;
        entry.width = *in.U8(at) ? *in.U8(at) : 256;
        entry.height = *in.U8(at + 1) ? *in.U8(at + 1) : 256;
        entry.colorCount = *in.U8(at + 2);
        entry.bitCount = *in.U16(at + 6);
        entry.bytesInRes = *in.U32(at + 8);
        if (group)
            entry.id = *in.U16(at + 12);
        else
            entry.imageOffset = *in.U32(at + 12);
        entries.push_back(entry);
    }
    return entries;
}

std::optional<Bytes> IcoReader::ImageOf(Bytes file, const IconDirEntry& entry)
{
    // Some writers get the size wrong or leave it 0: the decoder checks what the image needs.
    const std::uint64_t size = entry.bytesInRes ? entry.bytesInRes : file.size();
    const ByteReader in(file);
    if (entry.imageOffset >= in.Size())
        return std::nullopt;
    return in.SliceUpTo(entry.imageOffset, size);
}

std::vector<std::size_t> IcoReader::Preference(const std::vector<IconDirEntry>& entries, int size)
{
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    const auto distance = [size](const IconDirEntry& e) { return std::abs(e.width - size) + std::abs(e.height - size); };
    // At size 32, a 48 × 48 and a 16 × 16 image are both 32 away and the larger wins. Full ties
    // keep directory order because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const IconDirEntry& x = entries[a];
        const IconDirEntry& y = entries[b];
        if (distance(x) != distance(y))
            return distance(x) < distance(y);
        if (x.width + x.height != y.width + y.height)
            return x.width + x.height > y.width + y.height;
        return EffectiveBits(x) > EffectiveBits(y);
    });
    return order;
}

} // namespace win
