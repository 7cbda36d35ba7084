#pragma once
// Icon files and Windows modules made byte by byte: device-independent bitmaps, .ICO files,
// icon groups, and NE and PE modules with resource tables.
#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

struct Bitmap {
    int width = 32;
    int height = 32;
    int bits = 8;
    std::vector<QRgb> palette; // for 1, 4 and 8 bits; every colour the pixels use must be in it
    std::function<QRgb(int x, int y)> colour;       // for 32 bits with its alpha, else opaque
    std::function<bool(int x, int y)> transparent;  // the AND mask
    bool withMask = true;
};

// A DIB without file header, stored height doubled, rows bottom up, then the AND mask.
std::string Dib(const Bitmap& bitmap);
std::string Png(const QImage& image);
QImage Filled(int width, int height, QRgb colour);

struct IcoImage {
    int width = 32;  // 256 is stored as 0
    int height = 32;
    int colorCount = 0;
    int bits = 8;
    std::string bytes;
};
std::string IcoFile(const std::vector<IcoImage>& images);

struct GroupEntry {
    int width = 32;
    int height = 32;
    int bits = 8;
    std::uint16_t id = 0;
};
std::string IconGroup(const std::vector<GroupEntry>& entries);

struct Resource {
    std::uint16_t type = 0;
    std::uint16_t id = 0;             // used when name is empty
    std::string name;                  // a named resource (ASCII)
    std::string data;
};

// A 16-bit module whose resource table uses the given alignment shift.
std::string NeModule(const std::vector<Resource>& resources, int shift);
// A 32-bit (PE32) or 64-bit (PE32+) module with a code section and a .rsrc section placed at
// a different offset in the file than in memory.
std::string PeModule(const std::vector<Resource>& resources, bool plus);

void PutU16(std::string& bytes, std::size_t at, std::uint16_t value);
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value);

} // namespace shelltest
