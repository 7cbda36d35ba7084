/*
 * Builds the bytes of a Windows 3.1 group file in memory, so that tests can read one whose layout
 * they know. BuildGroupFile appends header, name, icon, item records and tags in turn; fields that
 * refer to later data are written as zero and filled in with PutWord once the offset is known. The
 * offsets also go back to the caller in the GrpFile. The checksum has to come last, because it
 * covers every other word.
 */
#include "tests/progman/GroupFileBuilder.h"

namespace progmantest {

namespace {

std::size_t AppendString(std::string& bytes, const std::string& text, bool odd)
{
    // One filler byte is added when the parity is wrong: at size 51 with an even offset wanted,
    // the string starts at 52. Odd offsets let a test show that strings need no alignment.
    if (odd == (bytes.size() % 2 == 0))
        bytes += '\x55'; // filler, so the string lands where asked
    const std::size_t offset = bytes.size();
    bytes += text;
    bytes += '\0';
    return offset;
}

void AppendTag(std::string& bytes, std::uint16_t id, std::uint16_t item, const std::string& data)
{
    bytes += WordBytes(id);
    bytes += WordBytes(item);
    // The length counts the three words of the tag's head too, so four bytes of data give 10.
    bytes += WordBytes(std::uint16_t(6 + data.size()));
    bytes += data;
}

} // namespace

std::string WordBytes(std::uint16_t value)
{
    // Low byte first: 0x0643 becomes 43 06.
    return std::string{char(value & 0xFF), char(value >> 8)};
}

std::uint16_t GetWord(const std::string& bytes, std::size_t offset)
{
    // Where char is signed, a byte from 0x80 up would turn negative and spoil the other half of
    // the word; the casts prevent that.
    return std::uint16_t(static_cast<unsigned char>(bytes[offset]) | (static_cast<unsigned char>(bytes[offset + 1]) << 8));
}

void PutWord(std::string& bytes, std::size_t offset, std::uint16_t value)
{
    // This overwrites in place, so both bytes must have been appended before.
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

GrpFile BuildGroupFile(const std::string& name, const std::vector<std::optional<GrpItem>>& slots,
                       const std::vector<GrpTag>& tags, std::uint16_t showCommand, bool oddOffsets)
{
    GrpFile file;
    std::string& b = file.bytes;
    b = "PMCC";
    b += WordBytes(0);           // wCheckSum, set at the end
    b += WordBytes(0);           // cbGroup, set at the end
    b += WordBytes(showCommand); // nCmdShow
    for (std::int16_t v : {10, 20, 300, 200}) // rcNormal
        b += WordBytes(std::uint16_t(v));
    b += WordBytes(5);  // ptMin.x
    b += WordBytes(400); // ptMin.y
    b += WordBytes(0);  // pName, set below
    b += WordBytes(96); // wLogPixelsX
    b += WordBytes(96); // wLogPixelsY
    b += char(4);       // bBitsPerPixel
    b += char(1);       // bPlanes
    b += WordBytes(0);  // wReserved
    b += WordBytes(std::uint16_t(slots.size()));
    // One word for each slot. A slot without an item keeps its zero.
    b += std::string(2 * slots.size(), '\0'); // rgiItems, set below

    file.groupNameOffset = AppendString(b, name, oddOffsets);
    PutWord(b, kGrpName, std::uint16_t(file.groupNameOffset));

    // One 32x32 monochrome icon shared by all items: its header, AND mask and XOR mask.
    if (b.size() % 2)
        b += '\0';
    const std::size_t iconHeader = b.size();
    // Five words and the two single bytes after them make a header of 12 bytes. Each mask has 32 x
    // 32 / 8 = 128 bytes, which gives the 12 + 256 stored in the item records.
    for (std::uint16_t v : {0, 0, 32, 32, 4})
        b += WordBytes(v);
    b += char(1);
    b += char(1);
    const std::size_t andMask = b.size();
    b += std::string(128, '\xFF');
    const std::size_t xorMask = b.size();
    b += std::string(128, '\0');

    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (!slots[slot]) {
            // The zero keeps itemOffsets in step with the slots, so both can be used with the same
            // index.
            file.itemOffsets.push_back(0);
            continue;
        }
        const GrpItem& item = *slots[slot];
        if (b.size() % 2)
            b += '\0';
        const std::size_t record = b.size();
        file.itemOffsets.push_back(record);
        PutWord(b, kGrpItemTable + 2 * slot, std::uint16_t(record));
        b += WordBytes(std::uint16_t(item.x));
        b += WordBytes(std::uint16_t(item.y));
        b += WordBytes(item.iconIndex);
        b += WordBytes(12 + 256);            // cbResource
        b += WordBytes(128);                 // cbANDPlane
        b += WordBytes(128);                 // cbXORPlane
        b += WordBytes(std::uint16_t(iconHeader));
        b += WordBytes(std::uint16_t(andMask));
        b += WordBytes(std::uint16_t(xorMask));
        b += std::string(6, '\0');           // pName, pCommand, pIconPath, set next
        // AppendString makes the text grow behind the record and returns where it landed; only
        // then is the word in the record filled in.
        PutWord(b, record + kGrpItemName, std::uint16_t(AppendString(b, item.name, oddOffsets)));
        PutWord(b, record + kGrpItemCommand, std::uint16_t(AppendString(b, item.command, oddOffsets)));
        PutWord(b, record + kGrpItemIconPath, std::uint16_t(AppendString(b, item.iconPath, oddOffsets)));
    }

    file.tagOffset = b.size();
    // The group's size ends where the tags begin, so a reader finds them by it.
    PutWord(b, kGrpCbGroup, std::uint16_t(file.tagOffset));
    // Without tags the opening and closing tags are left out as well, and the file ends after the
    // items.
    if (!tags.empty()) {
        AppendTag(b, 0x8000, 0xFFFF, "PMCC");
        for (const auto& tag : tags)
            AppendTag(b, tag.id, tag.item, tag.data);
        AppendTag(b, 0xFFFF, 0xFFFF, "");
    }

    // The words of a group file add up to zero.
    if (b.size() % 2)
        b += '\0';
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i < b.size(); i += 2)
        sum = std::uint16_t(sum + GetWord(b, i));
    // The checksum word was still zero while summing, so storing the negated sum brings the total
    // to zero modulo 65536: a sum of 0x1234 gives 0xEDCC. A later change to any byte would break
    // this.
    PutWord(b, 4, std::uint16_t(0 - sum));
    return file;
}

} // namespace progmantest
