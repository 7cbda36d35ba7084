/*
 * Builds binary icon and module images in memory as strings. Fields are appended little-endian in
 * file order, and where a value is known only later, a zeroed place is reserved and patched once
 * the target's position is known. Dib and Png give the picture bytes, IcoFile and IconGroup wrap
 * or list such pictures, and NeModule and PeModule lay out resource tables around whatever data
 * they are handed. Nothing is shared between calls, so each result depends on its arguments alone.
 */
#include "tests/platform/shell/IconFixtures.h"

#include <QBuffer>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace shelltest {

namespace {

// Keeps the low eight bits only, so 256 is written as 0 and callers can pass a wider value and
// shift it themselves.
void U8(std::string& b, int v) { b.push_back(char(v & 0xFF)); }
void U16(std::string& b, int v)
{
    U8(b, v);
    U8(b, v >> 8);
}
// Low word first, then high word, which together with U16 gives little-endian order: 0x11223344
// becomes 44 33 22 11.
void U32(std::string& b, std::uint32_t v)
{
    U16(b, int(v & 0xFFFF));
    U16(b, int(v >> 16));
}

// Grows with zero bytes but never shrinks: the max keeps a string that is already longer than size
// whole.
void PadTo(std::string& b, std::size_t size) { b.resize(std::max(b.size(), size), '\0'); }

// Rounds up to a multiple of alignment, which must not be zero: with alignment 4, 5 gives 8 / 4 *
// 4 = 8, and 8 gives 11 / 4 * 4 = 8.
std::size_t Align(std::size_t value, std::size_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// The colour is made opaque before the search, so palette entries must carry alpha 0xFF to be
// found. Of duplicate entries the first wins, and a colour that is not there throws rather than
// drawing a wrong pixel.
int PaletteIndex(const Bitmap& bitmap, QRgb colour)
{
    const auto found = std::find(bitmap.palette.begin(), bitmap.palette.end(), colour | 0xFF000000u);
    if (found == bitmap.palette.end())
        throw std::logic_error("pixel colour missing from the palette");
    return int(found - bitmap.palette.begin());
}

} // namespace

// Overwrites two bytes in place and does not grow the string, so the caller must have reserved the
// bytes up to at + 1 beforehand.
void PutU16(std::string& bytes, std::size_t at, std::uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    PutU16(bytes, at, std::uint16_t(value & 0xFFFF));
    PutU16(bytes, at + 2, std::uint16_t(value >> 16));
}

// Writes a 40-byte header, the palette for up to 8 bits, the pixel rows and then the mask. The
// colour function is called for each pixel and must be set, while the transparent function may be
// left empty.
std::string Dib(const Bitmap& bitmap)
{
    std::string b;
    U32(b, 40);
    U32(b, std::uint32_t(bitmap.width));
    // The height is doubled even when withMask is false, so such a DIB announces a mask that does
    // not follow.
    U32(b, std::uint32_t(bitmap.height * 2));
    U16(b, 1);
    U16(b, bitmap.bits);
    for (int i = 0; i < 6; ++i)
        U32(b, 0); // compression, image size, resolution, colours used and important
    if (bitmap.bits <= 8) {
        // The header says 0 colours used, which means the full 1 << bits entries, so a shorter
        // palette is filled up with black. Entries are stored blue, green, red, zero.
        for (int i = 0; i < (1 << bitmap.bits); ++i) {
            const QRgb c = i < int(bitmap.palette.size()) ? bitmap.palette[std::size_t(i)] : 0;
            U8(b, qBlue(c));
            U8(b, qGreen(c));
            U8(b, qRed(c));
            U8(b, 0);
        }
    }
    // Rows are padded to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    const std::size_t rowBytes = std::size_t((bitmap.width * bitmap.bits + 31) / 32 * 4);
    for (int y = bitmap.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < bitmap.width; ++x) {
            const QRgb c = bitmap.colour(x, y);
            switch (bitmap.bits) {
            // The leftmost pixel is the highest bit: x = 10 goes to byte 1, shifted left by 7 - 2
            // = 5. The bits are or-ed in because eight pixels share a byte.
            case 1: row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (PaletteIndex(bitmap, c) << (7 - x % 8))); break;
            // An even x takes the high half of the byte, an odd x the low half.
            case 4: row[std::size_t(x / 2)] = char(row[std::size_t(x / 2)] | (PaletteIndex(bitmap, c) << (x % 2 ? 0 : 4))); break;
            case 8: row[std::size_t(x)] = char(PaletteIndex(bitmap, c)); break;
            case 16: {
                // Uncompressed 16-bit pixels are 5-5-5 with the top bit unused, so each channel
                // loses its low three bits: pure red becomes 31 << 10 = 0x7C00.
                const int v = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
                row[std::size_t(x) * 2] = char(v & 0xFF);
                row[std::size_t(x) * 2 + 1] = char(v >> 8);
                break;
            }
            // 24 and 32 bits share this branch, with 3 or 4 bytes per pixel in the order blue,
            // green, red. Only 32 bits has room for the alpha.
            default:
                row[std::size_t(x) * std::size_t(bitmap.bits / 8)] = char(qBlue(c));
                row[std::size_t(x) * std::size_t(bitmap.bits / 8) + 1] = char(qGreen(c));
                row[std::size_t(x) * std::size_t(bitmap.bits / 8) + 2] = char(qRed(c));
                if (bitmap.bits == 32)
                    row[std::size_t(x) * 4 + 3] = char(qAlpha(c));
            }
        }
        b += row;
    }
    if (bitmap.withMask) {
        // The mask has one bit per pixel whatever the colour depth, with its own padding to 32
        // bits: a width of 48 gives 79 / 32 * 4 = 8 bytes.
        const std::size_t maskBytes = std::size_t((bitmap.width + 31) / 32 * 4);
        for (int y = bitmap.height - 1; y >= 0; --y) {
            std::string row(maskBytes, '\0');
            // A set bit means transparent. Without a transparent function the rows stay zero,
            // which makes the whole picture opaque.
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.transparent && bitmap.transparent(x, y))
                    row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
            b += row;
        }
    }
    return b;
}

std::string Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, since a buffer has no file name whose suffix could choose it.
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels. In this format the value is stored as it is, alpha
    // included.
    image.fill(colour);
    return image;
}

std::string IcoFile(const std::vector<IcoImage>& images)
{
    std::string b;
    U16(b, 0);
    U16(b, 1);
    U16(b, int(images.size()));
    // The pictures begin after the 6-byte header and the 16-byte entries: for two images the first
    // offset is 6 + 32 = 38, and each entry moves it on by its own byte count. The second loop
    // must therefore append the pictures in the same order.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (const IcoImage& image : images) {
        U8(b, image.width == 256 ? 0 : image.width);
        U8(b, image.height == 256 ? 0 : image.height);
        U8(b, image.colorCount);
        U8(b, 0);
        U16(b, 1);
        U16(b, image.bits);
        U32(b, std::uint32_t(image.bytes.size()));
        U32(b, offset);
        offset += std::uint32_t(image.bytes.size());
    }
    for (const IcoImage& image : images)
        b += image.bytes;
    return b;
}

// Has the same 6-byte header as an icon file, but entries of 14 bytes, which end in the resource
// id of the picture where a file has a 4-byte offset.
std::string IconGroup(const std::vector<GroupEntry>& entries)
{
    std::string b;
    U16(b, 0);
    U16(b, 1);
    U16(b, int(entries.size()));
    for (const GroupEntry& entry : entries) {
        U8(b, entry.width == 256 ? 0 : entry.width);
        U8(b, entry.height == 256 ? 0 : entry.height);
        U8(b, entry.bits == 4 ? 16 : 0);
        U8(b, 0);
        U16(b, 1);
        U16(b, entry.bits);
        U32(b, 0x1000); // the size is not used to find the image
        U16(b, entry.id);
    }
    return b;
}

// Lays out the DOS header, NE header, resource table, resource names, resident names and aligned
// data in that order. Offsets in the table count from the table, those in the NE header from that
// header, and those of the data from the file start in units of 1 << shift. Positions must fit 16
// bits in their units, so a small shift limits the module's size.
std::string NeModule(const std::vector<Resource>& resources, int shift)
{
    constexpr std::size_t kNeHeader = 0x40;
    constexpr std::size_t kResourceTable = kNeHeader + 0x40;
    std::string b(kResourceTable, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // A relocation table offset of 0x40 is the customary sign that a newer header follows, whose
    // position is stored at 0x3C.
    PutU16(b, 0x18, 0x40);
    PutU32(b, 0x3C, kNeHeader);
    b[kNeHeader] = 'N';
    b[kNeHeader + 1] = 'E';
    PutU16(b, kNeHeader + 0x24, kResourceTable - kNeHeader);

    // Types in order of first appearance, each with its resources in the order given.
    std::vector<std::uint16_t> types;
    for (const Resource& r : resources)
        if (std::find(types.begin(), types.end(), r.type) == types.end())
            types.push_back(r.type);
    U16(b, shift);
    // Remembers where a resource's 12-byte entry lies, so that the name and data offsets can be
    // filled in later. It keeps a position, not a pointer into the string, because the string may
    // move as it grows.
    struct Pending {
        std::size_t nameInfo;
        const Resource* resource;
    };
    std::vector<Pending> pending;
    for (std::uint16_t type : types) {
        // The high bit marks a numeric type; without it the value would be read as the offset of a
        // type name.
        U16(b, 0x8000 | type);
        U16(b, int(std::count_if(resources.begin(), resources.end(), [&](const Resource& r) { return r.type == type; })));
        U32(b, 0);
        for (const Resource& r : resources) {
            if (r.type != type)
                continue;
            pending.push_back({b.size(), &r});
            b.append(12, '\0');
        }
    }
    // A type of zero ends the list of types.
    U16(b, 0);
    // Resource names follow the table as length-prefixed strings.
    for (const Pending& p : pending) {
        if (p.resource->name.empty()) {
            // As with types, the high bit tells a numeric id from the offset of a name.
            PutU16(b, p.nameInfo + 6, std::uint16_t(0x8000 | p.resource->id));
        } else {
            PutU16(b, p.nameInfo + 6, std::uint16_t(b.size() - kResourceTable));
            U8(b, int(p.resource->name.size()));
            b += p.resource->name;
        }
    }
    U8(b, 0); // end of the resource names
    // The resident names begin right after the resource names. The list holds the module name TEST
    // with ordinal 0 and is closed by a zero length.
    PutU16(b, kNeHeader + 0x26, std::uint16_t(b.size() - kNeHeader));
    U8(b, 4);
    b += "TEST";
    U16(b, 0);
    U8(b, 0);

    const std::size_t alignment = std::size_t(1) << shift;
    for (const Pending& p : pending) {
        // The start must be a multiple of the alignment, or the shift below would lose its low
        // bits. With shift 4, data of 20 bytes at 0x120 is stored as offset 0x12 and length 32 >>
        // 4 = 2, so a reader gets the padding along with the data.
        PadTo(b, Align(b.size(), alignment));
        PutU16(b, p.nameInfo, std::uint16_t(b.size() >> shift));
        PutU16(b, p.nameInfo + 2, std::uint16_t(Align(p.resource->data.size(), alignment) >> shift));
        PutU16(b, p.nameInfo + 4, 0x0030);
        b += p.resource->data;
    }
    // The last resource's length was rounded up too, so the file must reach that far.
    PadTo(b, Align(b.size(), alignment));
    return b;
}

// Writes 0x200 bytes of headers, a zeroed .text section and then .rsrc, whose tree is built apart
// in its own string. Offsets inside the tree count from its start, except the data addresses,
// which are relative to the image base.
std::string PeModule(const std::vector<Resource>& resources, bool plus)
{
    constexpr std::size_t kPeHeader = 0x80;
    constexpr std::uint32_t kRsrcRva = 0x3000;
    constexpr std::size_t kRsrcFile = 0x400;
    // The fixed part, 96 or 112 bytes, plus 16 data directories of 8 bytes.
    const std::size_t optionalSize = plus ? 240 : 224;
    std::string b(0x200, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    PutU32(b, 0x3C, kPeHeader);
    b.replace(kPeHeader, 4, std::string("PE\0\0", 4));
    const std::size_t coff = kPeHeader + 4;
    PutU16(b, coff, plus ? 0x8664 : 0x14C);
    PutU16(b, coff + 2, 2);
    PutU16(b, coff + 16, std::uint16_t(optionalSize));
    PutU16(b, coff + 18, 0x2102);
    const std::size_t optional = coff + 20;
    PutU16(b, optional, plus ? 0x20B : 0x10B);
    PutU32(b, optional + (plus ? 108 : 92), 16);
    // The resource directory is the third of the data directories, hence two entries of 8 bytes
    // are passed over.
    const std::size_t resourceEntry = optional + (plus ? 112 : 96) + 2 * 8;
    const std::size_t sections = optional + optionalSize;
    b.replace(sections, 5, ".text");
    PutU32(b, sections + 8, 0x200);
    PutU32(b, sections + 12, 0x1000);
    PutU32(b, sections + 16, 0x200);
    PutU32(b, sections + 20, 0x200);
    b.replace(sections + 40, 5, ".rsrc");

    // Types ascending; within a type named entries first (by name), then ids ascending.
    std::map<std::uint16_t, std::vector<const Resource*>> byType;
    for (const Resource& r : resources)
        byType[r.type].push_back(&r);
    // Readers may search the entries by bisection, so the order matters. The stable sort leaves
    // resources with equal names or ids in the order given.
    for (auto& [type, list] : byType)
        std::stable_sort(list.begin(), list.end(), [](const Resource* x, const Resource* y) {
            if (x->name.empty() != y->name.empty())
                return !x->name.empty();
            return x->name.empty() ? x->id < y->id : x->name < y->name;
        });

    std::string tree;
    // Appends a 16-byte directory header whose last two words count the named and the numbered
    // entries. The entries themselves must follow directly.
    const auto directory = [&tree](int named, int numbered) {
        const std::size_t at = tree.size();
        tree.append(12, '\0');
        U16(tree, named);
        U16(tree, numbered);
        return at;
    };
    directory(0, int(byType.size()));
    std::vector<std::size_t> typeEntries;
    for (std::size_t i = 0; i < byType.size(); ++i) {
        typeEntries.push_back(tree.size());
        tree.append(8, '\0');
    }
    // Positions in the tree that are patched in later passes; dataEntry stays 0 until the language
    // directories are written.
    struct Pending {
        std::size_t nameEntry;
        std::size_t dataEntry;
        const Resource* resource;
    };
    std::vector<Pending> pending;
    std::size_t t = 0;
    for (const auto& [type, list] : byType) {
        PutU32(tree, typeEntries[t], type);
        // The high bit says that the offset leads to a further directory and not to a data entry.
        PutU32(tree, typeEntries[t] + 4, 0x80000000u | std::uint32_t(tree.size()));
        ++t;
        const int named = int(std::count_if(list.begin(), list.end(), [](const Resource* r) { return !r->name.empty(); }));
        directory(named, int(list.size()) - named);
        const std::size_t first = tree.size();
        tree.append(8 * list.size(), '\0');
        for (std::size_t i = 0; i < list.size(); ++i)
            pending.push_back({first + 8 * i, 0, list[i]});
    }
    // Third level: each resource gets a directory with a single language entry, followed by its
    // 16-byte data entry. This takes 16 + 8 + 16 = 40 bytes per resource.
    for (Pending& p : pending) {
        PutU32(tree, p.nameEntry + 4, 0x80000000u | std::uint32_t(tree.size()));
        directory(0, 1);
        U32(tree, 0x409); // the one language
        const std::size_t target = tree.size();
        U32(tree, 0);
        p.dataEntry = tree.size();
        tree.append(16, '\0');
        // Without the high bit, as this offset leads to a data entry and ends the descent.
        PutU32(tree, target, std::uint32_t(p.dataEntry));
    }
    for (Pending& p : pending) {
        if (p.resource->name.empty()) {
            PutU32(tree, p.nameEntry, p.resource->id);
            continue;
        }
        // Here the high bit marks a name. The string is a count of characters followed by 16-bit
        // units without a terminator.
        PutU32(tree, p.nameEntry, 0x80000000u | std::uint32_t(tree.size()));
        U16(tree, int(p.resource->name.size()));
        for (char c : p.resource->name)
            U16(tree, c);
    }
    for (Pending& p : pending) {
        PadTo(tree, Align(tree.size(), 4));
        // An address in memory, not a tree or file offset: data at tree offset 0x80 is stored as
        // 0x3080, though it lies at 0x480 in the file. A reader has to convert it through the
        // section header.
        PutU32(tree, p.dataEntry, kRsrcRva + std::uint32_t(tree.size()));
        PutU32(tree, p.dataEntry + 4, std::uint32_t(p.resource->data.size()));
        tree += p.resource->data;
    }
    PutU32(b, resourceEntry, kRsrcRva);
    PutU32(b, resourceEntry + 4, std::uint32_t(tree.size()));
    PutU32(b, sections + 40 + 8, std::uint32_t(tree.size()));
    PutU32(b, sections + 40 + 12, kRsrcRva);
    // The size in the file is rounded up to 0x200 while the virtual size stays exact; the last
    // PadTo supplies the bytes this promises.
    PutU32(b, sections + 40 + 16, std::uint32_t(Align(tree.size(), 0x200)));
    PutU32(b, sections + 40 + 20, kRsrcFile);
    PadTo(b, kRsrcFile);
    b += tree;
    PadTo(b, kRsrcFile + Align(tree.size(), 0x200));
    return b;
}

} // namespace shelltest
