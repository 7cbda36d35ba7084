/*
 * Decodes one stored icon image to ARGB32 and fits it to the icon square. A PNG goes to Qt;
 * anything else is read as a bitmap whose header gives the position of the palette, the colour
 * rows and the mask. The sizes are checked against the available bytes before pixels are read, and
 * the pixel helpers rely on that check. Transparency is settled last, from either the alpha
 * channel or the mask.
 */
#include "platform/win/IconImageDecoder.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace win {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
// Icons are at most 256 pixels a side; the bound also keeps a forged header from asking for
// gigabytes.
constexpr int kMaxSide = 256;

struct DibHeader {
    int width = 0;
    int height = 0; // of the colour bitmap: half the stored height
    int bits = 0;
    std::uint64_t paletteOffset = 0;
    std::uint64_t paletteEntries = 0;
    std::uint64_t paletteEntrySize = 4;
};

std::uint64_t RowBytes(int width, int bits)
{
    // Rows are padded to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    return (std::uint64_t(width) * std::uint64_t(bits) + 31) / 32 * 4;
}

std::optional<DibHeader> ReadHeader(const ByteReader& in)
{
    const auto headerSize = in.U32(0);
    if (!headerSize)
        return std::nullopt;
    DibHeader header;
    std::uint64_t colorsUsed = 0;
    // The 12-byte header has 16-bit sizes and 3-byte palette entries and no count of used colours,
    // so its palette is taken as full.
    if (*headerSize == kCoreHeaderSize) {
        const auto width = in.U16(4), height = in.U16(6), bits = in.U16(10);
        if (!width || !height || !bits)
            return std::nullopt;
        header = {*width, *height / 2, *bits, kCoreHeaderSize, 0, 3};
    } else if (*headerSize >= kInfoHeaderSize) {
        // Longer headers are read by their first 40 bytes; the palette starts after the size they
        // state.
        const auto width = in.I32(4), height = in.I32(8);
        const auto bits = in.U16(14);
        const auto compression = in.U32(16), used = in.U32(32);
        if (!width || !height || !bits || !compression || !used || *compression != kBiRgb)
            return std::nullopt;
        // Halving first keeps a forged INT_MIN from overflowing.
        header = {*width, *height / 2, *bits, *headerSize, 0, 4};
        colorsUsed = *used;
    } else {
        return std::nullopt;
    }
    // Negative sizes end here as well, and so does a stored height of 1, which halves to 0. The
    // limit keeps the later size products small.
    if (header.width <= 0 || header.width > kMaxSide || header.height <= 0 || header.height > kMaxSide)
        return std::nullopt;
    switch (header.bits) {
    case 1:
    case 4:
    // A used count of 0 means the full palette: 16 entries at 4 bits, 256 at 8.
    case 8: header.paletteEntries = colorsUsed ? colorsUsed : (1u << header.bits); break;
    case 16:
    case 24:
    // The palette is still counted because the colour rows start after it.
    case 32: header.paletteEntries = colorsUsed; break; // an optional palette the pixels do not use
    default: return std::nullopt;
    }
    if (header.paletteEntries > 256)
        return std::nullopt;
    return header;
}

QRgb PaletteColour(const ByteReader& in, const DibHeader& header, std::uint32_t index)
{
    // A pixel may point past a shortened palette, as value 200 does with 16 entries; it is drawn
    // black.
    if (index >= header.paletteEntries)
        return qRgb(0, 0, 0);
    const std::uint64_t at = header.paletteOffset + std::uint64_t(index) * header.paletteEntrySize;
    // Colours are stored as blue, green, red. The palette lies before the colour rows, so the
    // check in DecodeDib covers these reads.
    return qRgb(*in.U8(at + 2), *in.U8(at + 1), *in.U8(at));
}

// One pixel of the colour bitmap; the row's bytes are known to be there.
QRgb PixelAt(const ByteReader& in, const DibHeader& header, std::uint64_t row, int x)
{
    switch (header.bits) {
    // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it by 5.
    case 1: return PaletteColour(in, header, (*in.U8(row + x / 8) >> (7 - x % 8)) & 1);
    case 4: return PaletteColour(in, header, (*in.U8(row + x / 2) >> (x % 2 ? 0 : 4)) & 0xF);
    case 8: return PaletteColour(in, header, *in.U8(row + x));
    case 16: {
        const std::uint16_t v = *in.U16(row + std::uint64_t(x) * 2);
        // Repeating the top bits stretches 0–31 over 0–255: 31 becomes 248 | 7 = 255, where a
        // plain shift would stop at 248.
        const auto five = [](int c) { return (c << 3) | (c >> 2); };
        return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
    }
    case 24: {
        const std::uint64_t at = row + std::uint64_t(x) * 3;
        return qRgb(*in.U8(at + 2), *in.U8(at + 1), *in.U8(at));
    }
    default: {
        const std::uint64_t at = row + std::uint64_t(x) * 4;
        // The stored alpha is kept here; DecodeDib decides whether it counts.
        return qRgba(*in.U8(at + 2), *in.U8(at + 1), *in.U8(at), *in.U8(at + 3));
    }
    }
}

} // namespace

QImage IconImageDecoder::Decode(Bytes image)
{
    if (image.size() >= sizeof kPngSignature && std::memcmp(image.data(), kPngSignature, sizeof kPngSignature) == 0) {
        QImage png;
        if (!png.loadFromData(image.data(), int(std::min<std::size_t>(image.size(), INT32_MAX)), "PNG"))
            return {};
        // Both kinds of image leave Decode in the same format.
        return png.convertToFormat(QImage::Format_ARGB32);
    }
    return DecodeDib(image);
}

QImage IconImageDecoder::DecodeDib(Bytes image)
{
    const ByteReader in(image);
    const auto header = ReadHeader(in);
    if (!header)
        return {};
    // For a 32 × 32 image at 4 bits with a 40-byte header, the colours start at 40 + 16 * 4 = 104
    // and the mask at 104 + 16 * 32 = 616.
    const std::uint64_t colourStart = header->paletteOffset + header->paletteEntries * header->paletteEntrySize;
    const std::uint64_t colourRow = RowBytes(header->width, header->bits);
    const std::uint64_t maskStart = colourStart + colourRow * std::uint64_t(header->height);
    const std::uint64_t maskRow = RowBytes(header->width, 1);
    if (!in.Has(colourStart, maskStart - colourStart))
        return {};
    // Writers that leave the mask out still give a usable, opaque image.
    const bool hasMask = in.Has(maskStart, maskRow * std::uint64_t(header->height));

    QImage out(header->width, header->height, QImage::Format_ARGB32);
    if (out.isNull())
        return {};
    bool anyAlpha = false;
    for (int y = 0; y < header->height; ++y) {
        // Rows are stored from the bottom up.
        const std::uint64_t row = colourStart + colourRow * std::uint64_t(header->height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < header->width; ++x) {
            line[x] = PixelAt(in, *header, row, x);
            // Pixels below 32 bits come back opaque and set this too, hence the test of the bit
            // count below.
            anyAlpha = anyAlpha || qAlpha(line[x]) != 0;
        }
    }
    // A 32-bit image with an alpha channel carries its own transparency; older ones set every
    // alpha byte to 0 and rely on the mask like all the others.
    const bool useAlpha = header->bits == 32 && anyAlpha;
    for (int y = 0; y < header->height && !useAlpha; ++y) {
        const std::uint64_t row = maskStart + maskRow * std::uint64_t(header->height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < header->width; ++x) {
            const bool transparent = hasMask && ((*in.U8(row + x / 8) >> (7 - x % 8)) & 1);
            // A masked pixel loses its colour. The others are forced opaque, without which a
            // 32-bit image with all alpha bytes 0 would be invisible.
            line[x] = transparent ? qRgba(0, 0, 0, 0) : (line[x] | 0xFF000000u);
        }
    }
    return out;
}

QImage IconImageDecoder::ToIconSize(const QImage& image)
{
    if (image.isNull())
        return {};
    if (image.width() == kIconSize && image.height() == kIconSize)
        return image.convertToFormat(QImage::Format_ARGB32);
    // Small icons are doubled pixel by pixel as Windows stretches them; larger ones are smoothed.
    const bool growing = image.width() < kIconSize && image.height() < kIconSize;
    const QImage scaled = image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio,
                                       growing ? Qt::FastTransformation : Qt::SmoothTransformation);
    QImage out(kIconSize, kIconSize, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A 64 × 32 image is scaled to 32 × 16 and starts at row (32 - 16) / 2 = 8, with transparent
    // bands above and below.
    painter.drawImage((kIconSize - scaled.width()) / 2, (kIconSize - scaled.height()) / 2, scaled);
    painter.end();
    return out;
}

} // namespace win
