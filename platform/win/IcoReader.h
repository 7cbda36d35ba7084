#pragma once
// The icon directory: the header of an .ICO file and the RT_GROUP_ICON resource of a module,
// which lists the same images but names each by RT_ICON id instead of by file offset.
#include "platform/win/ByteReader.h"

#include <optional>
#include <vector>

namespace win {

struct IconDirEntry {
    int width = 0; // a 0 byte stands for 256
    int height = 0;
    int colorCount = 0;
    int bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint32_t imageOffset = 0; // .ICO files: where the image starts in the file
    std::uint16_t id = 0;          // groups: the RT_ICON resource that holds the image
};

class IcoReader {
public:
    // The entries of an .ICO file's directory that fit in the bytes; nullopt when the bytes do
    // not start as an icon file.
    static std::optional<std::vector<IconDirEntry>> ReadIconFile(Bytes file);
    // The entries of an RT_GROUP_ICON resource that fit; nullopt when it is no icon group.
    static std::optional<std::vector<IconDirEntry>> ReadGroup(Bytes group);
    // The image of an .ICO file's entry, cut at the end of the file; nullopt when it starts outside.
    static std::optional<Bytes> ImageOf(Bytes file, const IconDirEntry& entry);
    // Entry positions from the best to draw at size × size pixels to the worst: the exact size,
    // else the closest (a larger one before a smaller one as far away), then the most colours.
    static std::vector<std::size_t> Preference(const std::vector<IconDirEntry>& entries, int size);

private:
    static std::optional<std::vector<IconDirEntry>> ReadDirectory(Bytes bytes, std::uint64_t entrySize, bool group);
};

} // namespace win
