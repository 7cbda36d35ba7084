#pragma once
// Windows bitmap files written byte by byte, for tests of the picture readers: a file header, a
// 40-byte info header, the colour table and the pixels, bottom row first.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

enum class BmpCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2 };

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette; // 0xRRGGBB
    std::vector<std::uint8_t> pixels;   // palette indices, row by row from the top
};

// The file of a 4- or 8-bit picture, its rows padded to four bytes or run-length encoded.
std::string BmpBytes(const IndexedPicture& picture, int bitCount, BmpCompression compression = BmpCompression::None);

} // namespace testsupport
