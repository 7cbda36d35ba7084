#pragma once
// Screen-saver files as a 16-bit Windows linker lays them out, as far as the description reader
// looks: the MZ header with e_lfanew at 0x3C, the NE header with the non-resident name table's
// length at +0x20 and its file offset at +0x2C, and the table, whose first entry is the module
// description (length byte, text), then an ordinal word and the table's closing zero.
#include <cstdint>
#include <string>
#include <string_view>

namespace configtest {

inline constexpr std::uint32_t kNeHeader = 0x80;
inline constexpr std::uint32_t kNameTable = 0xC0;

inline void PutU32(std::string& file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + std::size_t(i)] = char(value >> (8 * i));
}

// The file with its module description; `newSignature` names the new header's kind.
inline std::string SaverFile(std::string_view description, std::string_view newSignature = "NE")
{
    std::string file(kNameTable, '\0');
    file.replace(0, 2, "MZ");
    PutU32(file, 0x3C, kNeHeader);
    file.replace(kNeHeader, newSignature.size(), newSignature);
    const std::size_t tableLength = 1 + description.size() + 2 + 1;
    file[kNeHeader + 0x20] = char(tableLength & 0xFF);
    file[kNeHeader + 0x21] = char(tableLength >> 8);
    PutU32(file, kNeHeader + 0x2C, kNameTable);
    file += char(description.size());
    file += description;
    file += std::string(3, '\0');
    return file;
}

} // namespace configtest
