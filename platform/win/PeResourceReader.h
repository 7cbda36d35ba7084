#pragma once
// The resource tree of a 32- or 64-bit Windows (PE) module: the optional header's resource
// directory entry, the section table that maps its RVAs to file offsets, and the three-level
// directory of type, name and language.
#include "platform/win/IconResources.h"

#include <optional>

namespace win {

class PeResourceReader {
public:
    // The icon resources of the PE module whose "PE\0\0" signature starts at peHeader; what a
    // damaged tree still gives up to the damage.
    static IconResources ReadIcons(Bytes file, std::uint64_t peHeader);

private:
    struct Entry {
        std::uint32_t name;   // high bit: offset of a name string, else an integer id
        std::uint32_t target; // high bit: offset of a subdirectory, else of a data entry
    };

    PeResourceReader(Bytes file, std::uint64_t sections, std::uint16_t sectionCount)
        : m_file(file), m_sections(sections), m_sectionCount(sectionCount) {}

    // The bytes from the RVA to the end of its section's data in the file, at most `size`.
    std::optional<Bytes> AtRva(std::uint32_t rva, std::uint64_t size) const;
    static std::vector<Entry> Directory(const ByteReader& tree, std::uint64_t offset);
    // A name's data: the first language's, or the name's own when it points straight at data.
    std::optional<Bytes> DataOf(const ByteReader& tree, const Entry& entry) const;

    ByteReader m_file;
    std::uint64_t m_sections;
    std::uint16_t m_sectionCount;
};

} // namespace win
