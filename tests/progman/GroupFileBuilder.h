#pragma once
// Writes Windows 3.1 group files byte by byte in the documented layout, for tests: the header
// with its item table, the item records, their strings (at odd offsets unless told otherwise),
// a small icon, and the tag section at cbGroup that starts with the "PMCC" tag and ends with
// 0xFFFF. The offsets of each part are given back so that tests can break them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace progmantest {

struct GrpItem {
    std::string name;
    std::string command;
    std::string iconPath;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t iconIndex = 0;
};

struct GrpTag {
    std::uint16_t id = 0;
    std::uint16_t item = 0;
    std::string data; // the bytes after the tag's header, exactly
};

struct GrpFile {
    std::string bytes;
    std::size_t groupNameOffset = 0;
    std::vector<std::size_t> itemOffsets; // 0 for an empty slot
    std::size_t tagOffset = 0;            // cbGroup
};

// Header field offsets that tests change.
inline constexpr std::size_t kGrpCbGroup = 6;
inline constexpr std::size_t kGrpName = 22;
inline constexpr std::size_t kGrpItemCount = 32;
inline constexpr std::size_t kGrpItemTable = 34;
// Item record field offsets, from the record's start.
inline constexpr std::size_t kGrpItemName = 18;
inline constexpr std::size_t kGrpItemCommand = 20;
inline constexpr std::size_t kGrpItemIconPath = 22;

// An empty optional is an empty slot (offset 0) in the item table. Without tags, no tag
// section is written at all, as in Windows 3.0 files.
GrpFile BuildGroupFile(const std::string& name, const std::vector<std::optional<GrpItem>>& slots,
                       const std::vector<GrpTag>& tags, std::uint16_t showCommand = 1, bool oddOffsets = true);

std::uint16_t GetWord(const std::string& bytes, std::size_t offset);
void PutWord(std::string& bytes, std::size_t offset, std::uint16_t value);
std::string WordBytes(std::uint16_t value);

} // namespace progmantest
