/*
 * Feeds group files built in memory to GroupFileReader and checks what survives. BuildGroupFile
 * supplies intact bytes together with the offsets of their parts; a test may then overwrite or cut
 * the bytes at those offsets before Read hands them to the reader. The result is either no group
 * at all, when the header itself is unusable, or a group that lacks just the damaged parts. The
 * group name passed as a fallback and the titles of the remaining items show which parts were
 * given up.
 */
#include "progman/GroupFileReader.h"
#include "tests/progman/GroupFileBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using progman::GroupFileReader;
using progman::ProgramGroup;
using progman::ProgramItem;
using namespace progmantest;

// Views the string's bytes as a span without copying them. The second argument is the name the
// group takes when the file holds no usable one, so a result named FALLBACK tells that the name in
// the header was rejected.
std::optional<ProgramGroup> Read(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return GroupFileReader::Read(std::span(data, bytes.size()), "FALLBACK");
}

// Gives the titles in item order, so that one comparison shows both which slots were read and that
// their order was kept.
std::vector<std::string> Titles(const ProgramGroup& group)
{
    std::vector<std::string> titles;
    for (const auto& item : group.items)
        titles.push_back(item.title);
    return titles;
}

const GrpItem kClock{"Clock", "CLOCK.EXE", "C:\\WINDOWS\\CLOCK.EXE", 75, 7, 0};
const GrpItem kWrite{"Write", "WRITE.EXE README.WRI", "", -12, 40, 2};
const GrpItem kDos{"MS-DOS Prompt", "DOSPRMPT.PIF", "PROGMAN.EXE", 166, 4, 9};

// Clock with all three tags, an empty slot, Write without tags, MS-DOS Prompt with a directory.
GrpFile MainGroup(bool oddOffsets = true)
{
    // The slots are 0 Clock, 1 empty, 2 Write and 3 MS-DOS Prompt, and the tags refer to these
    // slot numbers. Texts with a NUL at the end are given with an explicit length, since a string
    // made from the plain literal would stop before the NUL: the ten characters of C:\WINDOWS and
    // the NUL make 11.
    return BuildGroupFile("Main", {kClock, std::nullopt, kWrite, kDos},
                          {
                              {0x8101, 0, std::string("C:\\WINDOWS\0", 11)},
                              {0x8102, 0, WordBytes(0x0643)},
                              {0x8103, 0, ""},
                              {0x8101, 1, std::string("C:\\EMPTY\0", 9)}, // the empty slot: no item
                              {0x8104, 2, "unknown tag"},
                              {0x8101, 3, std::string("C:\\DOS\0", 7)},
                              {0x8101, 9, std::string("C:\\NOWHERE\0", 11)}, // no such slot
                          },
                          3, oddOffsets);
}

// Runs the same checks with the strings at odd and at even offsets, because the format does not
// align them and the reader must not depend on it.
TEST(GroupFileReaderTest, ReadsHeaderItemsAndTags)
{
    for (const bool odd : {true, false}) {
        SCOPED_TRACE(odd ? "strings at odd offsets" : "strings at even offsets");
        const auto group = Read(MainGroup(odd).bytes);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->name, "Main");
        EXPECT_EQ(group->showCommand, 3);
        // Four slots give three items: the empty one leaves no gap in the list.
        ASSERT_EQ(group->items.size(), 3u);

        const ProgramItem& clock = group->items[0];
        EXPECT_EQ(clock.title, "Clock");
        EXPECT_EQ(clock.commandLine, "CLOCK.EXE");
        EXPECT_EQ(clock.iconPath, "C:\\WINDOWS\\CLOCK.EXE");
        EXPECT_EQ(clock.directory, "C:\\WINDOWS");
        EXPECT_EQ(clock.x, 75);
        EXPECT_EQ(clock.y, 7);
        EXPECT_EQ(clock.hotkey, 0x0643);
        // The minimize tag 0x8103 has no data; being there is what sets the flag.
        EXPECT_TRUE(clock.minimize);

        const ProgramItem& write = group->items[1];
        EXPECT_EQ(write.title, "Write");
        EXPECT_EQ(write.commandLine, "WRITE.EXE README.WRI");
        EXPECT_EQ(write.iconPath, "");
        // Write's one tag has the unknown id 0x8104, so its text must not turn up in a known
        // field.
        EXPECT_EQ(write.directory, "");
        EXPECT_EQ(write.x, -12);
        EXPECT_EQ(write.iconIndex, 2);
        EXPECT_EQ(write.hotkey, 0);
        EXPECT_FALSE(write.minimize);

        // The item at index 2 came from slot 3. Its directory tag names slot 3, so a reader that
        // took tag numbers as indexes into the finished list would lose C:\DOS here.
        EXPECT_EQ(group->items[2].directory, "C:\\DOS");
        EXPECT_EQ(group->items[2].iconIndex, 9);
    }
}

TEST(GroupFileReaderTest, KeepsTheFileBytesOfItsTexts)
{
    // Windows-era files are in a single-byte code page; the bytes pass through unchanged.
    const GrpItem item{"Caf\xE9", "C:\\JEUX\\D\xC9.EXE", "", 0, 0, 0};
    // A lone 0xE9 or 0xC9 is not valid UTF-8, so a reader that checked or converted the text would
    // change or drop these strings.
    const auto group = Read(BuildGroupFile("Jeux \xE0 moi", {item}, {}).bytes);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "Jeux \xE0 moi");
    EXPECT_EQ(Titles(*group), std::vector<std::string>{"Caf\xE9"});
    EXPECT_EQ(group->items[0].commandLine, "C:\\JEUX\\D\xC9.EXE");
}

TEST(GroupFileReaderTest, WindowsThreeZeroFileHasNoTags)
{
    const auto file = BuildGroupFile("Games", {kClock, kWrite}, {});
    // Without a tag section cbGroup marks the end of the file, rounded down to an even number: a
    // file of 1001 bytes would have 1000 there. The items must still be read in full when one byte
    // lies behind it.
    ASSERT_EQ(file.tagOffset, file.bytes.size() - file.bytes.size() % 2);
    const auto group = Read(file.bytes);
    ASSERT_TRUE(group);
    EXPECT_THAT(Titles(*group), testing::ElementsAre("Clock", "Write"));
    EXPECT_EQ(group->items[0].directory, "");
}

// One way to damage the group from MainGroup and what must remain of it. With readable false the
// reader returns nothing and the other expectations are not looked at. The defaults are the values
// of the undamaged group, so a case spells out just what its damage changes.
struct BrokenCase {
    const char* name;
    // Changes the bytes in place; the file passed along is the intact one, so its offsets stay
    // valid as a map of the original layout.
    std::function<void(std::string& bytes, const GrpFile& file)> breakIt;
    bool readable;
    std::vector<std::string> titles;
    std::string groupName = "Main";
    std::string clockDirectory = "C:\\WINDOWS";
};

TEST(GroupFileReaderTest, NeverTrustsAnOffset)
{
    // Damage costs no more than the part it hits. A bad record, name or command drops that item,
    // while a bad icon path leaves the item without one. Cases that cut the file in front of the
    // tags also leave cbGroup pointing beyond the new end, which is why they expect an empty
    // directory for Clock.
    const std::vector<BrokenCase> cases = {
        {"bad magic", [](std::string& b, const GrpFile&) { b[3] = 'D'; }, false, {}},
        {"shorter than the header", [](std::string& b, const GrpFile&) { b.resize(30); }, false, {}},
        {"empty file", [](std::string& b, const GrpFile&) { b.clear(); }, false, {}},
        {"header without items",
         [](std::string& b, const GrpFile&) {
             // Exactly the 34 header bytes remain. That is still a readable group, but the name
             // offset now points past the end, so the fallback name is used.
             b.resize(kGrpItemTable);
             PutWord(b, kGrpItemCount, 0);
         },
         true, {}, "FALLBACK"},
        {"truncated in the third item's strings",
         [](std::string& b, const GrpFile& f) { b.resize(GetWord(b, f.itemOffsets[3] + kGrpItemCommand) + 3); },
         true, {"Clock", "Write"}, "Main", ""},
        {"truncated inside the item table",
         [](std::string& b, const GrpFile&) { b.resize(kGrpItemTable + 3); },
         true, {}, "FALLBACK"},
        {"item offset beyond the end",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpItemTable, 0xFFF0); }, true, {"Write", "MS-DOS Prompt"}},
        {"item record running past the end",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpItemTable, std::uint16_t(b.size() - 10)); },
         true, {"Write", "MS-DOS Prompt"}},
        {"item offset inside the header",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpItemTable, 4); }, true, {"Write", "MS-DOS Prompt"}},
        {"name offset beyond the end",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.itemOffsets[0] + kGrpItemName, 0xFFFF); },
         true, {"Write", "MS-DOS Prompt"}},
        {"command offset beyond the end",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.itemOffsets[2] + kGrpItemCommand, 0xFFFF); },
         true, {"Clock", "MS-DOS Prompt"}},
        {"icon path cut off without its NUL: the item stays, without it",
         [](std::string& b, const GrpFile& f) { b.resize(GetWord(b, f.itemOffsets[3] + kGrpItemIconPath) + 4); },
         true, {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"group name offset beyond the end",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpName, 0xFFFF); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "FALLBACK"},
        {"empty group name",
         [](std::string& b, const GrpFile& f) { b[f.groupNameOffset] = '\0'; }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "FALLBACK"},
        {"item count larger than the table",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpItemCount, 5); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}},
        {"item count of FFFF: the table ends at the group's name, not in the icon bits behind it",
         [](std::string& b, const GrpFile& f) {
             // 0xFFFF slots of two bytes each would make a table of 131070 bytes, more than a
             // 16-bit offset can reach, so the count alone cannot be the limit.
             PutWord(b, kGrpItemCount, 0xFFFF);
             // Finds the run of 128 bytes of 0xFF and plants two valid record offsets right behind
             // it. A reader that went on through the icon as if it were table slots could pick
             // them up, and Write and Clock would appear twice.
             const std::size_t bits = b.find(std::string(128, '\xFF')) + 128;
             PutWord(b, bits, std::uint16_t(f.itemOffsets[2]));
             PutWord(b, bits + 2, std::uint16_t(f.itemOffsets[0]));
         },
         true, {"Clock", "Write", "MS-DOS Prompt"}},
        {"item record behind cbGroup, among the tags",
         [](std::string& b, const GrpFile& f) {
             // The size is taken before the copy is appended, so slot 0 points exactly at the
             // copy. The 24 bytes are a complete record whose strings still lie in their old
             // place; its position behind cbGroup is the one reason to drop it.
             PutWord(b, kGrpItemTable, std::uint16_t(b.size()));
             b += b.substr(f.itemOffsets[0], 24);
         },
         true, {"Write", "MS-DOS Prompt"}},
        {"item string behind cbGroup, among the tags",
         [](std::string& b, const GrpFile& f) {
             // As above, the size has to be read before the text is added. The length of 6 keeps
             // the NUL, so Stray would be a proper title if its position were accepted.
             PutWord(b, f.itemOffsets[0] + kGrpItemName, std::uint16_t(b.size()));
             b += std::string("Stray\0", 6);
         },
         true, {"Write", "MS-DOS Prompt"}},
        {"cbGroup beyond the end",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpCbGroup, 0xFFFF); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"cbGroup inside the header",
         [](std::string& b, const GrpFile&) { PutWord(b, kGrpCbGroup, 2); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"tag shorter than its own header",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.tagOffset + 4, 2); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"tag size of zero",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.tagOffset + 4, 0); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"tag running past the end",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.tagOffset + 10 + 4, 0x7000); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"end tag first",
         [](std::string& b, const GrpFile& f) { PutWord(b, f.tagOffset, 0xFFFF); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"tags cut off in a tag's header",
         [](std::string& b, const GrpFile& f) { b.resize(f.tagOffset + 10 + 3); }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", ""},
        {"directory tag without its NUL",
         [](std::string& b, const GrpFile& f) { b[f.tagOffset + 10 + 6 + 10] = 'X'; }, true,
         {"Clock", "Write", "MS-DOS Prompt"}, "Main", std::string("C:\\WINDOWSX")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh group, and breakIt works on a copy, so no damage carries
        // over and the offsets in file stay those of the intact layout.
        const GrpFile file = MainGroup();
        std::string bytes = file.bytes;
        c.breakIt(bytes, file);
        const auto group = Read(bytes);
        ASSERT_EQ(group.has_value(), c.readable);
        if (!group)
            continue;
        EXPECT_EQ(group->name, c.groupName);
        EXPECT_EQ(Titles(*group), c.titles);
        // Clock comes first whenever it survives. In cases that drop it, another item is at the
        // front and clockDirectory does not apply.
        if (!group->items.empty() && group->items[0].title == "Clock") {
            EXPECT_EQ(group->items[0].directory, c.clockDirectory);
        }
    }
}

TEST(GroupFileReaderTest, ShortHotkeyTagIsIgnored)
{
    // The hotkey is a two-byte word, but this tag carries one byte. The item is kept and its
    // hotkey stays 0.
    auto file = BuildGroupFile("Main", {kClock}, {{0x8102, 0, "\x43"}});
    const auto group = Read(file.bytes);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->items.size(), 1u);
    EXPECT_EQ(group->items[0].hotkey, 0);
}

} // namespace

namespace {

TEST(GroupFileReaderTest, LimitsBoundTheWorkOfAHostileFile)
{
    // The limit is inclusive: a title of exactly kMaxString bytes is kept whole, and one byte more
    // drops the item instead of shortening its title.
    const std::size_t longest = GroupFileReader::kMaxString;
    const auto group = Read(BuildGroupFile("Main",
                                           {GrpItem{std::string(longest, 'a'), "A.EXE", "", 0, 0, 0},
                                            GrpItem{std::string(longest + 1, 'b'), "B.EXE", "", 0, 0, 0}},
                                           {})
                                .bytes);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->items.size(), 1u);
    EXPECT_EQ(group->items[0].title.size(), longest);

    // A table of 30000 slots that all name the same record: only the first kMaxItems are read.
    constexpr std::size_t slots = 30000;
    // The record follows the table at 34 + 2 * 30000 = 60034, and its strings start 24 bytes later
    // at 60058. The whole file is 60079 bytes long, so every offset still fits in 16 bits.
    const std::size_t record = kGrpItemTable + 2 * slots;
    std::string b = "PMCC" + std::string(kGrpItemTable - 4, '\0');
    PutWord(b, kGrpName, std::uint16_t(record + 24));
    PutWord(b, kGrpItemCount, std::uint16_t(slots));
    for (std::size_t i = 0; i < slots; ++i)
        b += WordBytes(std::uint16_t(record));
    b += std::string(24, '\0');
    b += std::string("Many\0Clock\0CLOCK.EXE\0", 21);
    // Offsets into the string block: Many is at 0, Clock at 5 and CLOCK.EXE at 11. The icon path
    // points at 4, the NUL that ends Many, and so reads as an empty string.
    PutWord(b, record + kGrpItemName, std::uint16_t(record + 24 + 5));
    PutWord(b, record + kGrpItemCommand, std::uint16_t(record + 24 + 11));
    PutWord(b, record + kGrpItemIconPath, std::uint16_t(record + 24 + 4));
    PutWord(b, kGrpCbGroup, std::uint16_t(b.size()));
    const auto many = Read(b);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->name, "Many");
    // The group name lies behind the whole table and every slot is valid, so the item limit is
    // what ends the reading.
    EXPECT_EQ(many->items.size(), GroupFileReader::kMaxItems);
    EXPECT_EQ(many->items.back().title, "Clock");
}

} // namespace
