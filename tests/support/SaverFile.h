#pragma once
// Screen-saver files as a 16-bit Windows linker lays them out, as far as the description reader
// and the import check look: the MZ header with e_lfanew at 0x3C, the NE header with the
// non-resident name table's length at +0x20 and its file offset at +0x2C, and the table, whose
// first entry is the module description (length byte, text), then an ordinal word and the table's
// closing zero. After it come the module reference table (one word per imported module, the
// offset of its name in the imported-name table; count at +0x1E, table at +0x28) and the
// imported-name table (at +0x2A; a zero, then each name as a length byte and its text), both
// placed relative to the NE header.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline constexpr std::uint32_t kNeHeader = 0x80;
inline constexpr std::uint32_t kNameTable = 0xC0;

inline void PutU32(std::string& file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + std::size_t(i)] = char(value >> (8 * i));
}

inline void PutU16(std::string& file, std::size_t at, std::uint16_t value)
{
    file[at] = char(value & 0xFF);
    file[at + 1] = char(value >> 8);
}

// The file with its module description and the modules it imports; `newSignature` names the new
// header's kind.
inline std::string SaverFile(std::string_view description, std::string_view newSignature = "NE",
                             const std::vector<std::string>& imports = {})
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

    PutU16(file, kNeHeader + 0x1E, std::uint16_t(imports.size()));
    PutU16(file, kNeHeader + 0x28, std::uint16_t(file.size() - kNeHeader));
    std::string names(1, '\0');
    for (const std::string& module : imports) {
        file += std::string(2, '\0');
        PutU16(file, file.size() - 2, std::uint16_t(names.size()));
        names += char(module.size()) + module;
    }
    PutU16(file, kNeHeader + 0x2A, std::uint16_t(file.size() - kNeHeader));
    return file + names;
}

} // namespace testsupport
