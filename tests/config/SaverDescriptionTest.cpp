// The description reader over files made byte by byte: the prefix it cuts off, the files it
// refuses, files cut short at each of its reads, and the file it cannot open.
#include "config/SaverDescription.h"
#include "tests/support/SaverFile.h"
#include "tests/support/SimMachine.h"

#include <filesystem>

#include <unistd.h>

namespace {

using testsupport::kNameTable;
using testsupport::kNeHeader;
using testsupport::PutU32;
using testsupport::SaverFile;

// Checks GetSaverDescription by its two visible effects: the string it returns and the message
// boxes it leaves on the simulated host. The tests build a file in memory, Describe stores it on
// the simulated C: drive and has it read back by its DOS path. The table-driven test starts from
// one good file and damages copies of it. OpenFiles counts the entries of /proc/self/fd before and
// after, so a descriptor left open shows as a difference; the one the count itself opens is in
// both numbers and cancels out.
std::size_t OpenFiles()
{
    return std::size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class SaverDescriptionTest : public testsupport::SimMachine {
protected:
    std::string Describe(const std::string& bytes)
    {
        // Each call overwrites the same TEST.SCR, so a case does not see the file of the one
        // before.
        m_dir.Write("prefix/drive_c/WINDOWS/TEST.SCR", bytes);
        return GetSaverDescription("C:\\WINDOWS\\TEST.SCR");
    }
};

// Works on its own copy, so the shared sample stays intact. As many bytes go as come in, which
// keeps the size and all later offsets; `at` has to lie within the file.
std::string Patched(std::string file, std::size_t at, std::string_view bytes)
{
    file.replace(at, bytes.size(), bytes);
    return file;
}

std::string WithU32(std::string file, std::size_t at, std::uint32_t value)
{
    PutU32(file, at, value);
    return file;
}

TEST_F(SaverDescriptionTest, ReadsTheModuleDescriptionAfterItsPrefix)
{
    // The file is a std::string because its zero bytes would end a C string early.
    struct Case {
        const char* name;
        std::string file;
        std::string expected;
    };
    const std::string marquee = SaverFile("SCRNSAVE : Marquee");
    // The prefix with its colon takes 9 characters, and 9 + 246 = 255 is the most a length byte
    // can hold.
    const std::string longest = "SCRNSAVE:" + std::string(246, 'x');
    // The cuts follow from the fields: e_lfanew ends at 0x3C + 4 = 0x40, so 0x3F bytes are one
    // short, and the table offset ends at +0x30 of the NE header. "SCRNSAVE : Marquee" has 18
    // characters after its length byte, so 19 bytes from the table's start are enough and 18 are
    // not. What follows the entry is not needed.
    const Case cases[] = {
        {"spaces and a colon", marquee, "Marquee"},
        {"a colon alone", SaverFile("SCRNSAVE:Flying Windows"), "Flying Windows"},
        {"a space alone", SaverFile("SCRNSAVE Starfield Simulation"), "Starfield Simulation"},
        {"nothing before the prefix counts", SaverFile("Mystify SCRNSAVE : Mystify"), "Mystify"},
        {"only the leading run goes", SaverFile("SCRNSAVE :: : Ten: Past  "), "Ten: Past  "},
        {"the prefix and nothing else", SaverFile("SCRNSAVE : "), ""},
        {"the bare prefix", SaverFile("SCRNSAVE"), ""},
        {"no prefix", SaverFile("Marquee"), ""},
        {"the prefix is case-sensitive", SaverFile("scrnsave : Marquee"), ""},
        {"a second prefix ends it", SaverFile("SCRNSAVE : One SCRNSAVE Two"), "One "},
        {"a zero byte ends it", SaverFile(std::string_view("SCRNSAVE : Ab\0cd", 16)), "Ab"},
        {"the longest entry", SaverFile(longest), std::string(246, 'x')},
        {"signatures in lower case", Patched(Patched(marquee, 0, "mz"), kNeHeader, "ne"), "Marquee"},
        {"an empty entry", SaverFile(""), ""},
        {"a DOS program whose e_lfanew points at its MZ", WithU32(marquee, 0x3C, 0), ""},
        {"a DOS program shorter than the header", "MZ" + std::string(40, '\x90'), ""},
        {"a 32-bit program", SaverFile("SCRNSAVE : Marquee", std::string_view("PE\0\0", 4)), ""},
        {"a linear executable", SaverFile("SCRNSAVE : Marquee", "LE"), ""},
        {"no MZ", Patched(marquee, 0, "ZM"), ""},
        {"an empty file", "", ""},
        {"e_lfanew past any file", WithU32(marquee, 0x3C, 0xFFFFFFF0), ""},
        {"the name table past the end", WithU32(marquee, kNeHeader + 0x2C, 0x1000), ""},
        {"the name table offset past a LONG", WithU32(marquee, kNeHeader + 0x2C, 0x80000000), ""},
        // One case per read, each file one byte short of what the read needs.
        {"cut in the MZ header", marquee.substr(0, 0x3F), ""},
        {"cut in the NE header", marquee.substr(0, kNeHeader + 0x2F), ""},
        {"cut before the length byte", marquee.substr(0, kNameTable), ""},
        {"cut in the entry", marquee.substr(0, kNameTable + 18), ""},
        {"cut right after the entry", marquee.substr(0, kNameTable + 19), "Marquee"},
    };
    const std::size_t openBefore = OpenFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(c.file), c.expected);
    }
    EXPECT_EQ(OpenFiles(), openBefore) << "every file opened is closed";
    // A file that opens but holds no description gives an empty string silently; the box is kept
    // for files that cannot be opened.
    EXPECT_TRUE(m_host.Boxes().empty());
}

TEST_F(SaverDescriptionTest, ANameTableAnywhereInTheFileIsRead)
{
    // The table before the NE header, as some linkers place it, and the header at an odd offset.
    std::string file(0x200, '\0');
    file.replace(0, 2, "MZ");
    PutU32(file, 0x3C, 0x101);
    file.replace(0x101, 2, "NE");
    // The table's length at +0x20 stays zero in this file, so the description must be found by the
    // offset at +0x2C alone.
    PutU32(file, 0x101 + 0x2C, 0x50);
    // "SCRNSAVE: Odd!" is 8 + 2 + 4 = 14 characters.
    file[0x50] = 14;
    file.replace(0x51, 14, "SCRNSAVE: Odd!");
    EXPECT_EQ(Describe(file), "Odd!");
}

TEST_F(SaverDescriptionTest, AFileThatCannotBeOpenedSaysSoWithTheNameAsGiven)
{
    const std::size_t openBefore = OpenFiles();
    EXPECT_EQ(GetSaverDescription("c:\\windows\\gone.scr"), "");
    m_dir.Write("prefix/drive_c/WINDOWS/LOCKED.SCR", SaverFile("SCRNSAVE : Locked"));
    std::filesystem::permissions(WindowsDir() / "LOCKED.SCR", std::filesystem::perms::none);
    // Root reads a file whatever its permission bits say, so under root the locked file yields its
    // description and no box.
    const bool root = ::geteuid() == 0;
    EXPECT_EQ(GetSaverDescription("C:\\WINDOWS\\LOCKED.SCR"), root ? "Locked" : "");
    EXPECT_EQ(GetSaverDescription("Q:\\NO\\DRIVE.SCR"), "");
    EXPECT_EQ(GetSaverDescription(""), "") << "an empty name opens nothing and says nothing";
    std::vector<std::string> texts;
    for (const auto& box : m_host.Boxes()) {
        EXPECT_EQ(box.kind, host::BoxKind::Plain);
        texts.push_back(box.text);
    }
    // The boxes are compared in the order of the calls above, each with the spelling it was given.
    std::vector<std::string> expected = {"Could not open c:\\windows\\gone.scr"};
    if (!root)
        expected.push_back("Could not open C:\\WINDOWS\\LOCKED.SCR");
    expected.push_back("Could not open Q:\\NO\\DRIVE.SCR");
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(OpenFiles(), openBefore);
}

} // namespace
