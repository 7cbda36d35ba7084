/*
 * Builds a whole bitmap file in one string. BmpBytes encodes the rows first, because the headers
 * carry their total size, then writes headers and colour table and appends the rows. The numbers
 * go through Put16 and Put32, low byte first whatever the host's byte order.
 */
#include "tests/support/BmpFile.h"

namespace testsupport {

namespace {

void Put16(std::string& out, std::uint32_t value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One row as stored: indices packed high nibble first, or runs of equal indices of at most 255
// pixels ended by the end-of-line escape.
std::string Row(const IndexedPicture& picture, int y, int bitCount, BmpCompression compression)
{
    const std::uint8_t* pixels = picture.pixels.data() + std::size_t(y) * std::size_t(picture.width);
    std::string row;
    if (compression == BmpCompression::None) {
        // A step covers one byte: two pixels at 4 bits, one at 8. With an odd width the last low
        // nibble is 0.
        for (int x = 0; x < picture.width; x += 8 / bitCount) {
            std::uint8_t byte = pixels[x];
            if (bitCount == 4)
                byte = std::uint8_t(byte << 4 | (x + 1 < picture.width ? pixels[x + 1] : 0));
            row += char(byte);
        }
        // Five pixels at 4 bits take 3 bytes and are padded to 4.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        return row;
    }
    for (int x = 0; x < picture.width;) {
        int run = 1;
        while (x + run < picture.width && run < 255 && pixels[x + run] == pixels[x])
            ++run;
        row += char(run);
        // An RLE4 run alternates between the two nibbles of its byte, so a single colour needs its
        // index in both: 3 becomes 0x33.
        row += char(compression == BmpCompression::Rle4 ? pixels[x] << 4 | pixels[x] : pixels[x]);
        x += run;
    }
    // The explicit length matters, since a plain literal would end at its first zero byte.
    row += std::string("\0\0", 2);
    return row;
}

} // namespace

std::string BmpBytes(const IndexedPicture& picture, int bitCount, BmpCompression compression)
{
    std::string bits;
    for (int y = picture.height - 1; y >= 0; --y)
        bits += Row(picture, y, bitCount, compression);
    if (compression != BmpCompression::None)
        bits += std::string("\0\1", 2); // end of bitmap

    const std::uint32_t colours = 1u << bitCount;
    // File header, info header and table: 118 bytes at 4 bits, 1078 at 8.
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    std::string out = "BM";
    Put32(out, offset + std::uint32_t(bits.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, std::uint32_t(picture.width));
    Put32(out, std::uint32_t(picture.height));
    Put16(out, 1);
    Put16(out, std::uint32_t(bitCount));
    Put32(out, std::uint32_t(compression));
    Put32(out, std::uint32_t(bits.size()));
    Put32(out, 2835); // 72 dots per inch
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // The table has its full size even for a shorter palette; the remaining entries are black.
        const std::uint32_t rgb = i < picture.palette.size() ? picture.palette[i] : 0;
        out += char(rgb & 0xFF); // blue, green, red, reserved
        out += char((rgb >> 8) & 0xFF);
        out += char((rgb >> 16) & 0xFF);
        out += '\0';
    }
    return out + bits;
}

} // namespace testsupport
