/*
 * Checks the DOS view of host folders: resolving a path to its real spelling, laying out the
 * folder tree, listing files by mask and joining a folder with a name. The fixture fills the
 * simulated WINDOWS folder with names of mixed case, and the tests query it through DosFolder's
 * static functions, comparing against the spellings on disk.
 */
#include "platform/dos/DosFolder.h"
#include "tests/support/SimMachine.h"

namespace {

class DosFolderTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // The list includes near misses for *.bmp: a further extension, a leading dot and a
        // picture in a subfolder. media/.keep is there to make the folder exist.
        for (const char* file : {"ARCADE.BMP", "forest.bmp", "Long Name.Bmp", "notes.bmp.txt", ".hidden.bmp",
                                 "My Pictures/TILE.BMP", "SYSTEM/x.drv", "media/.keep"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
    }
};

TEST_F(DosFolderTest, ResolveSpellsTheFolderAsTheHostDoes)
{
    // Dot and dot-dot parts and a trailing backslash are resolved away, while a bare drive gains
    // the backslash of its root.
    EXPECT_EQ(dos::DosFolder::Resolve("c:\\windows\\my pictures\\."), "C:\\WINDOWS\\My Pictures");
    EXPECT_EQ(dos::DosFolder::Resolve("C:\\WINDOWS\\SYSTEM\\..\\"), "C:\\WINDOWS");
    EXPECT_EQ(dos::DosFolder::Resolve("c:"), "C:\\");
    EXPECT_EQ(dos::DosFolder::Resolve("C:\\GONE"), std::nullopt);
    EXPECT_EQ(dos::DosFolder::Resolve("C:\\WINDOWS\\ARCADE.BMP"), std::nullopt) << "a file is no folder";
    EXPECT_EQ(dos::DosFolder::Resolve("Q:\\"), std::nullopt) << "an unmapped drive";
    EXPECT_EQ(dos::DosFolder::Resolve(""), std::nullopt);
}

TEST_F(DosFolderTest, TreeRowsOpenDownToTheFolderThenItsSubfolders)
{
    const auto rows = dos::DosFolder::TreeRows("C:\\WINDOWS");
    std::vector<std::tuple<std::string, std::string, int, bool>> got;
    for (const auto& row : rows)
        got.emplace_back(row.name, row.path, row.depth, row.open);
    // Subfolders sort without case: plain byte order would put "media" after "My Pictures" and
    // "SYSTEM". Depth counts from the drive at 0, and only the folders on the way to the requested
    // one are open.
    const decltype(got) expected{
        {"C:\\", "C:\\", 0, true},
        {"WINDOWS", "C:\\WINDOWS", 1, true},
        {"media", "C:\\WINDOWS\\media", 2, false},
        {"My Pictures", "C:\\WINDOWS\\My Pictures", 2, false},
        {"SYSTEM", "C:\\WINDOWS\\SYSTEM", 2, false},
    };
    EXPECT_EQ(got, expected);
}

TEST_F(DosFolderTest, FilesMatchTheMaskWithoutCase)
{
    // The mask has to cover the whole name, which rules out notes.bmp.txt; .hidden.bmp is left out
    // although its ending fits.
    EXPECT_EQ(dos::DosFolder::Files("C:\\WINDOWS", "*.bmp"),
              (std::vector<std::string>{"ARCADE.BMP", "forest.bmp", "Long Name.Bmp"}));
    EXPECT_EQ(dos::DosFolder::Files("C:\\WINDOWS", "*.wav"), std::vector<std::string>{});
    EXPECT_EQ(dos::DosFolder::Files("C:\\GONE", "*.*"), std::vector<std::string>{});

    // "*.*" also takes a name without a dot, but "*.bmp" doesn't take plain "bmp". A question mark
    // stands for exactly one character, so "ch?rd.*" matches CHORD.WAV and not CHRD.WAV.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ARCADE.BMP", "*.bmp", true},    {"arcade.bmp.txt", "*.bmp", false}, {"bmp", "*.bmp", false},
        {"README", "*.*", true},          {"CHORD.WAV", "ch?rd.*", true},     {"CHRD.WAV", "ch?rd.*", false},
        {"SSMYST.SCR", "*.scr", true},    {"a.scr", "A.SCR", true},
    };
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(dos::DosFolder::MatchesMask(name, mask), matches) << name << " " << mask;
    // A root already ends in a backslash, so Join must not add a second one.
    EXPECT_EQ(dos::DosFolder::Join("C:\\", "A.BMP"), "C:\\A.BMP");
    EXPECT_EQ(dos::DosFolder::Join("C:\\WINDOWS", "A.BMP"), "C:\\WINDOWS\\A.BMP");
}

} // namespace
