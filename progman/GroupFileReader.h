#pragma once
// Reads a Windows 3.x group file (.GRP): the "PMCC" header with the group's name and its table
// of item offsets, each item's position, icon index and name, command and icon-path strings,
// and the tag section after cbGroup with the items' working directory (0x8101), shortcut key
// (0x8102) and minimize flag (0x8103). Every count and offset is checked against the file and
// the group's size: an item whose record or strings lie outside the group's data is left out, a
// bad tag ends the tag section. Item slots after the first kMaxItems are not read.
#include "progman/ProgramGroup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace progman {

class GroupFileReader {
public:
    // Group files index with 16-bit offsets; tags may follow, but never this far.
    static constexpr std::size_t kMaxFileSize = 256 * 1024;
    // Far above what Program Manager writes (short names and paths, a few dozen items), and
    // low enough that a hostile table of 65535 items on long strings costs little.
    static constexpr std::size_t kMaxString = 512;
    static constexpr std::size_t kMaxItems = 1024;

    // The group, or nullopt when the bytes are no group file. The group's name falls back to
    // fallbackName when its string is unreadable or empty; groupFile is left for the caller.
    static std::optional<ProgramGroup> Read(std::span<const std::uint8_t> bytes, const std::string& fallbackName);

private:
    explicit GroupFileReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes), m_dataStart(bytes.size()), m_groupEnd(bytes.size()) {}

    std::optional<std::uint16_t> Word(std::size_t offset) const;
    // The NUL-ended string at the offset; nullopt when the string does not lie wholly between the
    // item table and the group's end or is longer than kMaxString.
    std::optional<std::string> String(std::size_t offset) const;
    std::optional<ProgramItem> Item(std::size_t offset) const;
    // Applies the tags to the items by their slot in the item table.
    void ReadTags(std::size_t offset, std::vector<std::optional<ProgramItem>>& slots) const;

    std::span<const std::uint8_t> m_bytes;
    // Item records and strings lie from the end of the item table to the group's end.
    std::size_t m_dataStart;
    std::size_t m_groupEnd;
};

} // namespace progman
