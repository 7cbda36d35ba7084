/*
 * Finds a screen saver's description by following offsets through its file: the MZ header gives
 * the place of the NE header, which gives the place of the non-resident name table, whose first
 * entry is the module description. One buffer serves all three reads, so each offset is taken out
 * before the next read overwrites it. DescriptionRows runs this for a folder's files and builds
 * the list rows.
 */
#include "config/SaverDescription.h"

#include "core/GetField.h"
#include "platform/dos/DosFolder.h"
#include "platform/vcl/MessageDlg.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <strings.h>

namespace {

// Everything up to e_lfanew; the new header up to the non-resident table's offset; the
// table's first entry with its length byte.
constexpr int kMzRead = 0x40;
// Ends just behind the four bytes at kNonResidentOffset: 0x2C + 4 = 0x30.
constexpr int kNeRead = 0x30;
// The length byte and the 255 characters it can announce at most.
constexpr int kEntryRead = 256;
constexpr int kNewHeaderOffset = 0x3C;
constexpr int kNonResidentOffset = 0x2C;

std::uint32_t U32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// Reads up to `count` bytes at `offset`; the number read, or -1 when the offset cannot be reached.
int ReadAt(win::HFILE file, std::uint32_t offset, unsigned char* buffer, int count)
{
    // The seek takes a signed offset, so anything above 0x7FFFFFFF would turn negative.
    if (offset > 0x7FFFFFFF || win::_llseek(file, win::LONG(offset), win::FILE_BEGIN) != win::LONG(offset))
        return -1;
    return int(win::_hread(file, buffer, count));
}

} // namespace

std::string ReadSaverDescription(win::HFILE file)
{
    unsigned char header[kEntryRead];
    if (ReadAt(file, 0, header, kMzRead) != kMzRead || strncasecmp(reinterpret_cast<const char*>(header), "MZ", 2) != 0)
        return {};
    const std::uint32_t newHeader = U32(header + kNewHeaderOffset);
    if (ReadAt(file, newHeader, header, kNeRead) != kNeRead || strncasecmp(reinterpret_cast<const char*>(header), "NE", 2) != 0)
        return {};
    // This table's offset counts from the start of the file, not from the NE header, so newHeader
    // is not added.
    const int got = ReadAt(file, U32(header + kNonResidentOffset), header, kEntryRead);
    // A short read is fine near the file's end as long as the whole entry came: a length byte of
    // 20 needs 21 bytes. The first test makes sure the length byte was read at all.
    if (got < 1 || got < 1 + header[0])
        return {};
    const char* text = reinterpret_cast<const char*>(header + 1);
    const std::string_view entry(text, strnlen(text, header[0]));
    const std::string_view described = FieldView(entry, "SCRNSAVE", 2);
    // "SCRNSAVE : Stars" leaves " : Stars" and then "Stars". When nothing but blanks and colons
    // follow, the search gives npos; min turns that into the size, since substr would throw beyond
    // it.
    return std::string(described.substr(std::min(described.find_first_not_of(" :"), described.size())));
}

std::string GetSaverDescription(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    const win::HFILE file = win::_lopen(fileName.c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) {
        vcl::MessageDlg("Could not open " + fileName, vcl::TMsgDlgType::mtCustom);
        return {};
    }
    std::string description = ReadSaverDescription(file);
    win::_lclose(file);
    return description;
}

std::vector<std::string> DescriptionRows(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> rows;
    for (const std::string& name : names) {
        const std::string path = dos::DosFolder::Join(folder, name);
        std::string description = GetSaverDescription(path);
        if (!description.empty())
            rows.push_back(std::move(description) + "\t^" + path);
    }
    return rows;
}
