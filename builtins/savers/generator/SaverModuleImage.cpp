#include "builtins/savers/generator/SaverModuleImage.h"

#include <algorithm>

namespace savers {

namespace {

constexpr std::size_t kMzHeaderSize = 0x40;
constexpr std::size_t kNeOffset = 0x80;
constexpr std::size_t kNeHeaderSize = 0x40;

// Run under DOS, the stub prints its message and ends with exit code 1.
const std::uint8_t kStubCode[] = {
    0x0E,             // push cs
    0x1F,             // pop ds
    0xBA, 0x0E, 0x00, // mov dx, message
    0xB4, 0x09,       // mov ah, 9 (print string)
    0xCD, 0x21,       // int 21h
    0xB8, 0x01, 0x4C, // mov ax, 4C01h (exit 1)
    0xCD, 0x21,       // int 21h
};
constexpr char kStubMessage[] = "This program needs Windows.\r\n$";

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A name-table entry: length byte, text, ordinal word.
void AppendName(std::vector<std::uint8_t>& bytes, const std::string& name, std::uint16_t ordinal)
{
    const std::size_t length = std::min<std::size_t>(name.size(), 255);
    bytes.push_back(std::uint8_t(length));
    bytes.insert(bytes.end(), name.begin(), name.begin() + std::ptrdiff_t(length));
    bytes.push_back(std::uint8_t(ordinal));
    bytes.push_back(std::uint8_t(ordinal >> 8));
}

} // namespace

std::vector<std::uint8_t> SaverModuleImage::Make(const std::string& moduleName, const std::string& description)
{
    std::vector<std::uint8_t> bytes(kNeOffset + kNeHeaderSize, 0);

    // MZ header: a DOS image of one 128-byte page whose code follows the 4-paragraph header.
    bytes[0] = 'M';
    bytes[1] = 'Z';
    Put16(bytes, 0x02, kNeOffset);  // bytes in the last page
    Put16(bytes, 0x04, 1);          // pages
    Put16(bytes, 0x08, kMzHeaderSize / 16);
    Put16(bytes, 0x0A, 0x10);       // minimum extra paragraphs
    Put16(bytes, 0x0C, 0xFFFF);     // maximum extra paragraphs
    Put16(bytes, 0x10, 0x100);      // SP
    Put16(bytes, 0x18, kMzHeaderSize); // relocation table (empty); 0x40 marks a new executable
    Put32(bytes, 0x3C, kNeOffset);
    std::copy(std::begin(kStubCode), std::end(kStubCode), bytes.begin() + kMzHeaderSize);
    std::copy(kStubMessage, kStubMessage + sizeof kStubMessage - 1,
              bytes.begin() + kMzHeaderSize + sizeof kStubCode);

    // The tables follow the NE header: resident names, module references (none), imported
    // names (none), entries (none), then the non-resident names at a file offset of their own.
    const std::size_t resident = bytes.size();
    AppendName(bytes, moduleName, 0);
    bytes.push_back(0);
    const std::size_t imported = bytes.size();
    bytes.push_back(0);
    const std::size_t entries = bytes.size();
    bytes.push_back(0);
    const std::size_t nonResident = bytes.size();
    AppendName(bytes, description, 0);
    bytes.push_back(0);

    const std::size_t ne = kNeOffset;
    bytes[ne] = 'N';
    bytes[ne + 1] = 'E';
    bytes[ne + 0x02] = 5;                                 // linker version
    bytes[ne + 0x03] = 10;
    Put16(bytes, ne + 0x04, entries - ne);                // entry table
    Put16(bytes, ne + 0x06, nonResident - entries);       // its length
    Put16(bytes, ne + 0x0C, 0x0302);                      // per-instance data, a Windows program
    Put16(bytes, ne + 0x10, 0x0400);                      // heap
    Put16(bytes, ne + 0x12, 0x2000);                      // stack
    Put16(bytes, ne + 0x20, bytes.size() - nonResident);  // non-resident name table size
    Put16(bytes, ne + 0x22, kNeHeaderSize);               // segment table (empty)
    Put16(bytes, ne + 0x24, resident - ne);               // resource table (empty)
    Put16(bytes, ne + 0x26, resident - ne);               // resident name table
    Put16(bytes, ne + 0x28, imported - ne);               // module reference table (empty)
    Put16(bytes, ne + 0x2A, imported - ne);               // imported names table
    Put32(bytes, ne + 0x2C, nonResident);                 // non-resident name table, file offset
    Put16(bytes, ne + 0x32, 4);                           // alignment shift
    bytes[ne + 0x36] = 2;                                 // target: Windows
    Put16(bytes, ne + 0x3E, 0x030A);                      // expected Windows version 3.10
    return bytes;
}

} // namespace savers
