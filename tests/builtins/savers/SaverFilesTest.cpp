// The savers' module files the build made, read the way a saver list reads them, and recognised
// by the layer as ours; and other files it must not take for a built-in saver.
#include "builtins/savers/SaverCatalog.h"
#include "config/SaverDescription.h"
#include "tests/support/SimMachine.h"
#include "platform/win/BuiltinPrograms.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

// Reads a little-endian number of up to four bytes, starting with the highest byte. For the bytes
// 34 12 and size 2, the first round gives 0x12 and the second 0x1234. An offset past the end makes
// at() throw, which fails the test.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes.at(at + std::size_t(i)));
    return value;
}

// The module description: the first entry of the non-resident name table, checked against the
// table's size in the NE header.
std::string Description(const std::string& bytes)
{
    // The checks are EXPECT and not ASSERT because a fatal assertion cannot be used in a function
    // that returns a value.
    EXPECT_EQ(bytes.substr(0, 2), "MZ");
    EXPECT_GE(Le(bytes, 0x18, 2), 0x40u) << "relocation table before 0x40: not a new executable";
    const std::size_t ne = Le(bytes, 0x3C, 4);
    EXPECT_EQ(bytes.substr(ne, 2), "NE");
    // This offset counts from the start of the file, so the position of the NE header is not added
    // to it, unlike the offset of the resident name table further down.
    const std::size_t table = Le(bytes, ne + 0x2C, 4);
    const std::size_t size = Le(bytes, ne + 0x20, 2);
    EXPECT_LE(table + size, bytes.size());
    // The cast keeps a length above 127 from turning negative where char is signed.
    const std::size_t length = std::uint8_t(bytes.at(table));
    // An entry is a length byte, the text and a two-byte ordinal; a zero byte then ends the table.
    // "SCRNSAVE : Blank Screen" has 23 characters, so its table takes 1 + 23 + 2 + 1 = 27 bytes.
    EXPECT_EQ(size, 1 + length + 2 + 1) << "one entry and the table's end";
    EXPECT_EQ(bytes.at(table + 1 + length + 2), '\0');
    return bytes.substr(table + 1, length);
}

// TESSALY_TEST_BIN has to be set before these tests run: a path cannot be made from the null
// pointer getenv returns otherwise.
std::filesystem::path SaverFolder() { return std::filesystem::path(std::getenv("TESSALY_TEST_BIN")) / "savers"; }

TEST(SaverFiles, EachIsAnNeModuleDescribedAsASaverAndRunsABuiltInSaver)
{
    const struct {
        const char* file;
        const char* description;
        const char* key;
    } cases[] = {
        {"BLANK.SCR", "SCRNSAVE : Blank Screen", "blank"},
        {"STARS.SCR", "SCRNSAVE : Star Field", "stars"},
        {"LINES.SCR", "SCRNSAVE : Bouncing Lines", "lines"},
        {"SCROLL.SCR", "SCRNSAVE : Scrolling Text", "text"},
    };
    for (const auto& c : cases) {
        const auto path = SaverFolder() / c.file;
        EXPECT_EQ(Description(testsupport::ReadFile(path)), c.description) << c.file;
        EXPECT_EQ(win::BuiltinPrograms::SaverKey(path), c.key) << c.file;
        // The key found in the file must lead to a catalog entry whose title matches the
        // description in that same file, so the two cannot drift apart.
        const savers::SaverKind* kind = savers::SaverCatalog::Find(c.key);
        ASSERT_NE(kind, nullptr) << c.key;
        EXPECT_EQ(std::string("SCRNSAVE : ") + kind->title, c.description) << "the setup's section name";
    }
    // The folder may hold nothing besides the files of the table, so a new saver needs a row here
    // too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaverFolder()), {}), std::size(cases));
}

// A new prefix's Windows directory, listed by the dialog's own description reader.
class NewPrefixSavers : public testsupport::SimMachine {};

TEST_F(NewPrefixSavers, TheDescriptionReaderListsThemByTheirNames)
{
    // WIN.INI is offered as well but gives no row. In the rows the "SCRNSAVE : " prefix is gone
    // and the path follows a tab and "^".
    EXPECT_EQ(DescriptionRows("C:\\WINDOWS", {"BLANK.SCR", "LINES.SCR", "SCROLL.SCR", "STARS.SCR", "WIN.INI"}),
              (std::vector<std::string>{"Blank Screen\t^C:\\WINDOWS\\BLANK.SCR", "Bouncing Lines\t^C:\\WINDOWS\\LINES.SCR",
                                        "Scrolling Text\t^C:\\WINDOWS\\SCROLL.SCR", "Star Field\t^C:\\WINDOWS\\STARS.SCR"}));
}

// Starts from a real saver file and spoils one thing at a time, so each refusal has one cause.
TEST(SaverFiles, OtherFilesAreNoBuiltInSaver)
{
    const std::string ours = testsupport::ReadFile(SaverFolder() / "STARS.SCR");
    const std::size_t ne = Le(ours, 0x3C, 4);
    // The offset of the resident name table is relative to the NE header. The table begins with
    // the length byte of the module name, hence the + 1 below.
    const std::size_t resident = ne + Le(ours, ne + 0x26, 2);
    std::string otherName = ours;
    // Eight characters replace eight, so the file keeps its size and the offsets in its headers
    // still hold.
    otherName.replace(resident + 1, 8, "SSMYSTIC");
    std::string dosOnly = ours;
    dosOnly.replace(ne, 2, "XX");
    std::string bareMarker = ours.substr(0, resident);
    // 14 is the length of "TESSALY-SAVER:", so the name itself is complete and just the key behind
    // the marker is empty.
    bareMarker += char(14);
    bareMarker += "TESSALY-SAVER:";

    testsupport::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another saver's module name", otherName},
        {"DOS program without NE header", dosOnly},
        {"cut inside the module name", ours.substr(0, resident + 6)},
        {"cut before the NE header", ours.substr(0, ne)},
        {"the marker without a key", bareMarker},
        {"no executable", "[boot]\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::BuiltinPrograms::SaverKey(dir.Write("X.SCR", c.bytes)), "") << c.name;
    EXPECT_EQ(win::BuiltinPrograms::SaverKey(dir.Path() / "MISSING.SCR"), "");
}

} // namespace
