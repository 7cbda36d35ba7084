#include "progman/GroupFileReader.h"

#include <algorithm>
#include <string_view>

namespace progman {

namespace {

// Header fields by offset; bBitsPerPixel and bPlanes are single bytes, then a reserved word.
constexpr std::size_t kCbGroup = 6;
constexpr std::size_t kShowCommand = 8;
constexpr std::size_t kGroupName = 22;
constexpr std::size_t kItemCount = 32;
constexpr std::size_t kItemTable = 34;

// Item record fields by offset; the icon's header and masks in between are not needed here.
constexpr std::size_t kItemX = 0;
constexpr std::size_t kItemY = 2;
constexpr std::size_t kItemIconIndex = 4;
constexpr std::size_t kItemName = 18;
constexpr std::size_t kItemCommand = 20;
constexpr std::size_t kItemIconPath = 22;
constexpr std::size_t kItemSize = 24;

constexpr std::uint16_t kTagDirectory = 0x8101;
constexpr std::uint16_t kTagHotkey = 0x8102;
constexpr std::uint16_t kTagMinimize = 0x8103;
constexpr std::uint16_t kTagEnd = 0xFFFF;
constexpr std::size_t kTagHeader = 6;

} // namespace

std::optional<std::uint16_t> GroupFileReader::Word(std::size_t offset) const
{
    if (offset > m_bytes.size() || m_bytes.size() - offset < 2)
        return std::nullopt;
    return std::uint16_t(m_bytes[offset] | (m_bytes[offset + 1] << 8));
}

std::optional<std::string> GroupFileReader::String(std::size_t offset) const
{
    if (offset < m_dataStart || offset >= m_groupEnd)
        return std::nullopt;
    const auto begin = m_bytes.begin() + std::ptrdiff_t(offset);
    const auto limit = begin + std::ptrdiff_t(std::min(kMaxString + 1, m_groupEnd - offset));
    const auto end = std::find(begin, limit, std::uint8_t(0));
    if (end == limit)
        return std::nullopt;
    return std::string(begin, end);
}

std::optional<ProgramItem> GroupFileReader::Item(std::size_t offset) const
{
    if (offset < m_dataStart || offset > m_groupEnd || m_groupEnd - offset < kItemSize)
        return std::nullopt;
    auto title = String(*Word(offset + kItemName));
    auto command = String(*Word(offset + kItemCommand));
    if (!title || !command)
        return std::nullopt;
    ProgramItem item;
    item.title = std::move(*title);
    item.commandLine = std::move(*command);
    item.iconPath = String(*Word(offset + kItemIconPath)).value_or(std::string());
    item.x = std::int16_t(*Word(offset + kItemX));
    item.y = std::int16_t(*Word(offset + kItemY));
    item.iconIndex = *Word(offset + kItemIconIndex);
    return item;
}

void GroupFileReader::ReadTags(std::size_t offset, std::vector<std::optional<ProgramItem>>& slots) const
{
    // Each tag moves on by at least its own header, so the walk ends within the file.
    while (offset <= m_bytes.size() && m_bytes.size() - offset >= kTagHeader) {
        const std::uint16_t id = *Word(offset);
        const std::uint16_t slot = *Word(offset + 2);
        const std::size_t size = *Word(offset + 4);
        if (id == kTagEnd || size < kTagHeader || size > m_bytes.size() - offset)
            return;
        const auto data = m_bytes.subspan(offset + kTagHeader, size - kTagHeader);
        ProgramItem* item = slot < slots.size() && slots[slot] ? &*slots[slot] : nullptr;
        if (item && id == kTagDirectory) {
            const auto end = std::find(data.begin(), data.end(), std::uint8_t(0));
            item->directory.assign(data.begin(), end);
        } else if (item && id == kTagHotkey && data.size() >= 2) {
            item->hotkey = std::uint16_t(data[0] | (data[1] << 8));
        } else if (item && id == kTagMinimize) {
            item->minimize = true;
        }
        offset += size;
    }
}

std::optional<ProgramGroup> GroupFileReader::Read(std::span<const std::uint8_t> bytes, const std::string& fallbackName)
{
    if (bytes.size() > kMaxFileSize)
        bytes = bytes.first(kMaxFileSize);
    if (bytes.size() < kItemTable || std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "PMCC")
        return std::nullopt;
    GroupFileReader reader(bytes);

    // The group's records and strings lie below cbGroup, its tags from there; a cbGroup that
    // does not fit the file leaves the file's end as the bound.
    const std::size_t cbGroup = *reader.Word(kCbGroup);
    reader.m_groupEnd = cbGroup >= kItemTable && cbGroup <= bytes.size() ? cbGroup : bytes.size();

    // The item table ends where the first thing it points at begins, the group's name or an
    // item, however many items the header claims; an entry pointing back into the table is
    // damaged and bounds nothing.
    const std::size_t groupName = *reader.Word(kGroupName);
    std::size_t tableLimit = groupName >= kItemTable ? std::min(groupName, reader.m_groupEnd) : reader.m_groupEnd;
    const std::size_t claimed = *reader.Word(kItemCount);
    std::size_t count = 0;
    while (count < claimed && kItemTable + 2 * (count + 1) <= tableLimit) {
        const std::size_t offset = *reader.Word(kItemTable + 2 * count);
        ++count;
        if (offset >= kItemTable + 2 * count)
            tableLimit = std::min(tableLimit, offset);
    }
    reader.m_dataStart = kItemTable + 2 * count;

    ProgramGroup group;
    group.name = reader.String(groupName).value_or(std::string());
    if (group.name.empty())
        group.name = fallbackName;
    group.showCommand = *reader.Word(kShowCommand);

    std::vector<std::optional<ProgramItem>> slots(std::min(count, kMaxItems));
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (const std::uint16_t offset = *reader.Word(kItemTable + 2 * i); offset != 0)
            slots[i] = reader.Item(offset);

    // Windows 3.0 files end at cbGroup; later ones keep their tags from there.
    if (cbGroup >= kItemTable)
        reader.ReadTags(cbGroup, slots);

    for (auto& slot : slots)
        if (slot)
            group.items.push_back(std::move(*slot));
    return group;
}

} // namespace progman
