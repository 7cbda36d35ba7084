/*
 * Checks how DOS paths are resolved, listed and matched against a host folder tree whose names mix
 * upper and lower case, and how a Program Manager reply is split into lines and sorted. The
 * DosFolder tests share a tree laid out under drive C before each of them; the ProgmanGroups test
 * works on strings alone.
 */
#include "config/DosFolder.h"
#include "config/ProgmanGroups.h"
#include "tests/support/SimMachine.h"

namespace {

class DosFolderTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // Folders come into being through the files in them, which is why media holds a .keep. The
        // names that end in .txt or start with a dot are there to be left out by the *.bmp
        // listing.
        for (const char* file : {"ARCADE.BMP", "forest.bmp", "Long Name.Bmp", "notes.bmp.txt", ".hidden.bmp",
                                 "My Pictures/TILE.BMP", "SYSTEM/x.drv", "media/.keep"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
    }
};

TEST_F(DosFolderTest, ResolveSpellsTheFolderAsTheHostDoes)
{
    EXPECT_EQ(DosFolder::Resolve("c:\\windows\\my pictures\\."), "C:\\WINDOWS\\My Pictures");
    EXPECT_EQ(DosFolder::Resolve("C:\\WINDOWS\\SYSTEM\\..\\"), "C:\\WINDOWS");
    EXPECT_EQ(DosFolder::Resolve("c:"), "C:\\");
    EXPECT_EQ(DosFolder::Resolve("C:\\GONE"), std::nullopt);
    EXPECT_EQ(DosFolder::Resolve("C:\\WINDOWS\\ARCADE.BMP"), std::nullopt) << "a file is no folder";
    EXPECT_EQ(DosFolder::Resolve("Q:\\"), std::nullopt) << "an unmapped drive";
    EXPECT_EQ(DosFolder::Resolve(""), std::nullopt);
}

TEST_F(DosFolderTest, TreeRowsOpenDownToTheFolderThenItsSubfolders)
{
    const auto rows = DosFolder::TreeRows("C:\\WINDOWS");
    std::vector<std::tuple<std::string, std::string, int, bool>> got;
    for (const auto& row : rows)
        got.emplace_back(row.name, row.path, row.depth, row.open);
    // A byte-wise sort would put media after SYSTEM; here case is ignored.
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
    EXPECT_EQ(DosFolder::Files("C:\\WINDOWS", "*.bmp"),
              (std::vector<std::string>{"ARCADE.BMP", "forest.bmp", "Long Name.Bmp"}));
    EXPECT_EQ(DosFolder::Files("C:\\WINDOWS", "*.wav"), std::vector<std::string>{});
    EXPECT_EQ(DosFolder::Files("C:\\GONE", "*.*"), std::vector<std::string>{});

    // As in DOS, *.* matches a name without a dot. A ? stands for exactly one character, so
    // ch?rd.* takes CHORD.WAV but not CHRD.WAV.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ARCADE.BMP", "*.bmp", true},    {"arcade.bmp.txt", "*.bmp", false}, {"bmp", "*.bmp", false},
        {"README", "*.*", true},          {"CHORD.WAV", "ch?rd.*", true},     {"CHRD.WAV", "ch?rd.*", false},
        {"SSMYST.SCR", "*.scr", true},    {"a.scr", "A.SCR", true},
    };
    for (const auto& [name, mask, matches] : cases)
        EXPECT_EQ(DosFolder::MatchesMask(name, mask), matches) << name << " " << mask;
    // A root already ends in a backslash, so none is added.
    EXPECT_EQ(DosFolder::Join("C:\\", "A.BMP"), "C:\\A.BMP");
    EXPECT_EQ(DosFolder::Join("C:\\WINDOWS", "A.BMP"), "C:\\WINDOWS\\A.BMP");
}

TEST(ProgmanGroupsTest, ReplyLines)
{
    // A name is cut to 255 characters: 300 go in, 255 come out.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Main\r\nGames\r\n", {"Main", "Games"}},
        {"Main\nGames", {"Main", "Games"}},
        {"Main\r\n\r\n", {"Main", ""}}, // only the final empty line does not count
        {"", {}},
        {std::string(300, 'g') + "\r\n", {std::string(255, 'g')}},
    };
    for (const auto& [reply, lines] : cases)
        EXPECT_EQ(ProgmanGroups::ReplyLines(reply), lines) << reply;

    std::vector<std::string> names{"Main", "accessories", "Games", "games"};
    // Games and games are equal here and keep their order.
    ProgmanGroups::SortNoCase(names);
    EXPECT_EQ(names, (std::vector<std::string>{"accessories", "Games", "games", "Main"}));
}

} // namespace
