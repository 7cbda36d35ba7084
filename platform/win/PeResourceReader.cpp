/*
 * Finds the icon groups and icon images of a PE module by walking from its headers to the resource
 * tree. ReadIcons locates the resource directory entry, builds a reader that knows the section
 * table, and has AtRva cut the tree out of the file. Directory lists one level of that tree and
 * DataOf follows a name down to its bytes, going through AtRva again. Reads yield optionals that
 * are tested before use, so a damaged file gives fewer resources.
 */
#include "platform/win/PeResourceReader.h"

#include <algorithm>

namespace win {

namespace {

constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint64_t kCoffHeader = 4;
// The 4 bytes of the signature plus the 20 of the COFF header.
constexpr std::uint64_t kOptionalHeader = 24;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kDataDirectorySize = 8;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
// Marks a target as a subdirectory; the other 31 bits are then its offset from the start of the
// tree.
constexpr std::uint32_t kHighBit = 0x80000000u;
// Windows loads no module with more sections; the bound keeps each RVA lookup short.
constexpr std::uint16_t kMaxSections = 96;

struct OptionalLayout {
    std::uint64_t rvaCount; // NumberOfRvaAndSizes
    std::uint64_t directories;
};

// The 64-bit header has wider fields ahead of the directories, which moves both offsets by 16. An
// unknown magic gives no layout, and ReadIcons then stops with an empty result.
std::optional<OptionalLayout> LayoutOf(std::uint16_t magic)
{
    if (magic == kPe32Magic)
        return OptionalLayout{92, 96};
    if (magic == kPe32PlusMagic)
        return OptionalLayout{108, 112};
    return std::nullopt;
}

} // namespace

IconResources PeResourceReader::ReadIcons(Bytes file, std::uint64_t peHeader)
{
    const ByteReader in(file);
    IconResources found;
    const auto sectionCount = in.U16(peHeader + kCoffHeader + 2);
    const auto optionalSize = in.U16(peHeader + kCoffHeader + 16);
    const std::uint64_t optional = peHeader + kOptionalHeader;
    const auto magic = in.U16(optional);
    if (!sectionCount || !optionalSize || !magic)
        return found;
    const auto layout = LayoutOf(*magic);
    if (!layout)
        return found;
    const auto rvaCount = in.U32(optional + layout->rvaCount);
    // Counted from the start of the optional header: 96 + 2 * 8 = 112 for PE32, 112 + 2 * 8 = 128
    // for PE32+.
    const std::uint64_t entry = layout->directories + kResourceDirectory * kDataDirectorySize;
    // The resource entry must be one the header declares and that lies inside the header.
    if (!rvaCount || *rvaCount <= kResourceDirectory || entry + kDataDirectorySize > *optionalSize)
        return found;
    const auto rva = in.U32(optional + entry);
    const auto size = in.U32(optional + entry + 4);
    if (!rva || !size || *rva == 0 || *size == 0)
        return found;

    // The section table starts where the optional header ends by its declared size, not by the
    // size its magic suggests.
    const PeResourceReader reader(file, optional + *optionalSize, std::min(*sectionCount, kMaxSections));
    const auto treeBytes = reader.AtRva(*rva, *size);
    if (!treeBytes)
        return found;
    const ByteReader tree(*treeBytes);

    // The first entry of each type counts; a repeated type is ignored.
    std::optional<Entry> groupType, iconType;
    for (const Entry& type : Directory(tree, 0)) {
        if (!groupType && type.name == RT_GROUP_ICON)
            groupType = type;
        if (!iconType && type.name == RT_ICON)
            iconType = type;
    }
    if (groupType && (groupType->target & kHighBit)) {
        for (const Entry& name : Directory(tree, groupType->target & ~kHighBit))
            found.groups.push_back(reader.DataOf(tree, name).value_or(Bytes()));
    }
    if (iconType && (iconType->target & kHighBit)) {
        for (const Entry& name : Directory(tree, iconType->target & ~kHighBit)) {
            // Groups name their images by 16-bit id; string names and larger ids cannot be meant.
            if (name.name > 0xFFFF)
                continue;
            if (const auto data = reader.DataOf(tree, name))
                found.icons.emplace(std::uint16_t(name.name), *data);
        }
    }
    return found;
}

// Takes the first section that covers the RVA. With a section at 0x4000 whose 0x600 raw bytes
// start at file offset 0x1800, RVA 0x4120 gives a delta of 0x120, file offset 0x1920 and at most
// 0x4E0 bytes.
std::optional<Bytes> PeResourceReader::AtRva(std::uint32_t rva, std::uint64_t size) const
{
    for (std::uint16_t i = 0; i < m_sectionCount; ++i) {
        const std::uint64_t header = m_sections + std::uint64_t(i) * kSectionHeaderSize;
        const auto virtualSize = m_file.U32(header + 8);
        const auto address = m_file.U32(header + 12);
        const auto rawSize = m_file.U32(header + 16);
        const auto rawOffset = m_file.U32(header + 20);
        if (!virtualSize || !address || !rawSize || !rawOffset)
            return std::nullopt; // the section table runs past the end of the file
        const std::uint64_t span = std::max(*virtualSize, *rawSize);
        // The first test must come first: the subtraction is unsigned and would wrap for an RVA
        // below the section.
        if (rva < *address || rva - *address >= span)
            continue;
        const std::uint64_t delta = rva - *address;
        // Only what the file holds of the section is there; the rest would be zeros in memory.
        if (delta >= *rawSize)
            return std::nullopt;
        return m_file.SliceUpTo(std::uint64_t(*rawOffset) + delta, std::min<std::uint64_t>(size, *rawSize - delta));
    }
    return std::nullopt;
}

// The counts of named and numbered entries sit at offsets 12 and 14 of the 16-byte header, and the
// entries follow in one run. The counts are not trusted: the loop ends at the first entry that
// does not fit in the tree, and the entries before it are kept.
std::vector<PeResourceReader::Entry> PeResourceReader::Directory(const ByteReader& tree, std::uint64_t offset)
{
    std::vector<Entry> entries;
    const auto named = tree.U16(offset + 12);
    const auto numbered = tree.U16(offset + 14);
    if (!named || !numbered)
        return entries;
    const std::uint64_t count = std::uint64_t(*named) + *numbered;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + kDirectoryHeaderSize + i * kDirectoryEntrySize;
        if (!tree.Has(at, kDirectoryEntrySize))
            break;
        entries.push_back({*tree.U32(at), *tree.U32(at + 4)});
    }
    return entries;
}

std::optional<Bytes> PeResourceReader::DataOf(const ByteReader& tree, const Entry& entry) const
{
    std::uint32_t target = entry.target;
    if (target & kHighBit) {
        // Only the first language is read, so a forged tree costs one step per name.
        const std::uint64_t languages = target & ~kHighBit;
        const auto named = tree.U16(languages + 12);
        const auto numbered = tree.U16(languages + 14);
        // The second field of the first entry: for a language directory at 0x60 it lies at 0x60 +
        // 16 + 4 = 0x74. A high bit here would mean a fourth level, which is refused.
        const auto first = tree.U32(languages + kDirectoryHeaderSize + 4);
        if (!named || !numbered || *named + *numbered == 0 || !first || (*first & kHighBit))
            return std::nullopt;
        target = *first;
    }
    // The data entry itself is at an offset in the tree, but the address it holds is an RVA of the
    // module, so the bytes must be looked up through the section table.
    const auto dataRva = tree.U32(target);
    const auto dataSize = tree.U32(target + 4);
    if (!dataRva || !dataSize || !tree.Has(target, kDataEntrySize))
        return std::nullopt;
    return AtRva(*dataRva, *dataSize);
}

} // namespace win
