#include "progman/GroupCatalogue.h"
#include "progman/ProgmanService.h"
#include "progman/SourceStamp.h"
#include "tests/progman/GroupFileBuilder.h"
#include "tests/progman/XdgFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>

namespace {

using progman::GroupCatalogue;
using namespace progmantest;

const GrpItem kClock{"Clock", "CLOCK.EXE", "C:\\WINDOWS\\CLOCK.EXE", 75, 7, 0};
const GrpItem kWrite{"Write", "WRITE.EXE README.WRI", "", -12, 40, 2};
const GrpItem kSol{"Solitaire", "SOL.EXE", "C:\\WINDOWS\\SOL.EXE", 6, 2, 0};

// PROGMAN.INI as Windows 3.1 leaves it: CRLF, spaces around "=", mixed case, the EOF byte.
const std::string kProgmanIni =
    "[Settings]\r\nWindow=60 28 565 388 1\r\nSaveSettings=1\r\n\r\n"
    "[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\ngroup2 = games.grp\r\nGroup3=C:\\WINDOWS\\GONE.GRP\r\n"
    "Group4=C:\\WINDOWS\\NOTAGRP.GRP\r\nOrder= 2 1 3 4\r\n\x1A";

class GroupCatalogueTest : public XdgFixture {
protected:
    // Until a file written now gets a later change time than one written before: the file
    // clock ticks coarsely, and a rewrite in the same tick would look like no change at all.
    void WaitForFileClockTick() const
    {
        const auto probe = WindowsDir() / "tick.probe";
        const auto changeTime = [&] {
            WriteFile(probe, "x");
            struct stat status {};
            ::stat(probe.c_str(), &status);
            return std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
        };
        for (const auto first = changeTime(); changeTime() == first;) {
        }
        std::filesystem::remove(probe);
    }

    void WriteWindowsFile(const std::string& name, const std::string& bytes) const
    {
        WriteFile(WindowsDir() / name, bytes);
    }

    void WriteStandardSetup() const
    {
        WriteWindowsFile("PROGMAN.INI", kProgmanIni);
        WriteWindowsFile("MAIN.GRP", BuildGroupFile("Main", {kClock, kWrite},
                                                    {{0x8101, 0, std::string("C:\\WINDOWS\0", 11)},
                                                     {0x8102, 0, WordBytes(0x0643)},
                                                     {0x8103, 0, ""}},
                                                    3)
                                         .bytes);
        // On disk in another case than PROGMAN.INI names it: DOS names match without case.
        WriteWindowsFile("Games.Grp", BuildGroupFile("Games", {kSol}, {}).bytes);
        WriteWindowsFile("NOTAGRP.GRP", "PMCX this is no group file");
    }
};

TEST_F(GroupCatalogueTest, ServesTheGroupFilesProgmanIniNames)
{
    WriteStandardSetup();
    const auto catalogue = GroupCatalogue::Build();
    EXPECT_EQ(catalogue.Reply("GROUPS"), "Games\r\nMain\r\n");
    EXPECT_EQ(catalogue.Reply("groups"), "Games\r\nMain\r\n");
    const std::string main =
        "\"Main\",C:\\WINDOWS\\MAIN.GRP,2,3\r\n"
        "\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,75,7,0,1603,1\r\n"
        // Without an icon path, the icon is that of the program the command line starts.
        "\"Write\",\"WRITE.EXE README.WRI\",,WRITE.EXE,-12,40,2,0,0\r\n";
    EXPECT_EQ(catalogue.Reply("Main"), main);
    EXPECT_EQ(catalogue.Reply("MAIN"), main);
    EXPECT_EQ(catalogue.Reply("Games"),
              "\"Games\",C:\\WINDOWS\\games.grp,1,1\r\n"
              "\"Solitaire\",\"SOL.EXE\",,C:\\WINDOWS\\SOL.EXE,6,2,0,0,0\r\n");
    EXPECT_EQ(catalogue.Reply("Gone"), std::nullopt);
    EXPECT_EQ(catalogue.Reply("Main "), std::nullopt);
}

TEST_F(GroupCatalogueTest, WithoutOrderKeyGroupsKeepTheirFileOrder)
{
    WriteStandardSetup();
    WriteWindowsFile("PROGMAN.INI", "[Groups]\nGroup7=MAIN.GRP\nGroup2=GAMES.GRP\nGroup9=MAIN.GRP\n");
    // Group9 names the same file again: a second group of the same name is not offered.
    EXPECT_EQ(GroupCatalogue::Build().Reply("GROUPS"), "Main\r\nGames\r\n");
}

TEST_F(GroupCatalogueTest, EmptyGroupHasOnlyItsDescriptionLine)
{
    WriteWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\STARTUP.GRP\r\n");
    WriteWindowsFile("STARTUP.GRP", BuildGroupFile("StartUp", {}, {}).bytes);
    const auto catalogue = GroupCatalogue::Build();
    EXPECT_EQ(catalogue.Reply("GROUPS"), "StartUp\r\n");
    EXPECT_EQ(catalogue.Reply("StartUp"), "\"StartUp\",C:\\WINDOWS\\STARTUP.GRP,0,1\r\n");
}

TEST_F(GroupCatalogueTest, DesktopEntriesWhenTheWindowsDirectoryHasNoGroups)
{
    WriteEntry(DataDir(1), "chess.desktop", Entry("Chess", "Categories=Game;\n"));
    EXPECT_EQ(GroupCatalogue::Build().Reply("GROUPS"), "Games\r\n");
    // A PROGMAN.INI whose group files are all missing or broken offers nothing of its own.
    WriteWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\GONE.GRP\r\nGroup2=NOTAGRP.GRP\r\n");
    WriteWindowsFile("NOTAGRP.GRP", "garbage");
    EXPECT_EQ(GroupCatalogue::Build().Reply("GROUPS"), "Games\r\n");
    // Nothing at all: an empty list, which is still a reply.
    std::filesystem::remove(DataDir(1) / "applications/chess.desktop");
    EXPECT_EQ(GroupCatalogue::Build().Reply("GROUPS"), "");
}

TEST_F(GroupCatalogueTest, GroupsRequestReadsAfreshGroupRequestsUseThatReading)
{
    WriteStandardSetup();
    progman::ProgmanService service;
    EXPECT_EQ(service.Request("GROUPS"), "Games\r\nMain\r\n");

    WriteWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=MAIN.GRP\r\nGroup2=GAMES.GRP\r\nGroup3=ACCESSOR.GRP\r\n");
    WriteWindowsFile("ACCESSOR.GRP", BuildGroupFile("Accessories", {kWrite}, {}).bytes);
    // Until the list is asked for again, the groups are those the last list named.
    EXPECT_EQ(service.Request("Accessories"), std::nullopt);
    EXPECT_EQ(service.Request("GROUPS"), "Main\r\nGames\r\nAccessories\r\n");
    EXPECT_EQ(service.Request("Accessories"),
              "\"Accessories\",C:\\WINDOWS\\ACCESSOR.GRP,1,1\r\n"
              "\"Write\",\"WRITE.EXE README.WRI\",,WRITE.EXE,-12,40,2,0,0\r\n");
}

// A reading is used again only while every file it came from is as it was, and only once those
// files are old enough that a change within the same tick of the file clock cannot hide.
TEST_F(GroupCatalogueTest, ReadingIsReusedWhileItsFilesStayAsTheyWere)
{
    using progman::SourceStamp;
    using std::chrono::seconds;
    WriteStandardSetup();
    WriteEntry(DataDir(1), "chess.desktop", Entry("Chess", "Categories=Game;\n"));
    const auto written = std::chrono::system_clock::now();
    const SourceStamp settled = SourceStamp::Take(written + seconds(5));
    EXPECT_TRUE(SourceStamp::Take(written + seconds(6)).StillMatches(settled));
    EXPECT_FALSE(SourceStamp::Take(written + seconds(6)).StillMatches(SourceStamp::Take(written)))
        << "taken as the files were written";

    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"group file rewritten, same size", [&] { WriteWindowsFile("Games.Grp", BuildGroupFile("Gamez", {kSol}, {}).bytes); }},
        {"group file gone", [&] { std::filesystem::remove(WindowsDir() / "Games.Grp"); }},
        {"PROGMAN.INI names another file", [&] { WriteWindowsFile("PROGMAN.INI", "[Groups]\r\nGroup1=MAIN.GRP\r\n"); }},
        {"entry added", [&] { WriteEntry(DataDir(1), "go.desktop", Entry("Go", "Categories=Game;\n")); }},
        {"entry removed", [&] { std::filesystem::remove(DataDir(1) / "applications/chess.desktop"); }},
    };
    for (const auto& change : changes) {
        WriteStandardSetup();
        WriteEntry(DataDir(1), "chess.desktop", Entry("Chess", "Categories=Game;\n"));
        std::filesystem::remove(DataDir(1) / "applications/go.desktop");
        const auto now = std::chrono::system_clock::now();
        const SourceStamp before = SourceStamp::Take(now + seconds(5));
        WaitForFileClockTick();
        change.make();
        EXPECT_FALSE(SourceStamp::Take(now + seconds(6)).StillMatches(before)) << change.change;
    }
}

TEST(GroupCatalogueNamesTest, NamesAreCleanedAndDuplicatesDropped)
{
    progman::ProgramGroup a{"Main", "", 1, {}};
    progman::ProgramGroup b{"MAIN", "", 1, {}};
    progman::ProgramGroup c{"Two\r\nLines, \"quoted\"", "", 1, {}};
    progman::ProgramGroup d{"", "", 1, {}};
    progman::ProgramGroup e{"Groups", "", 1, {}}; // its name is the list's item
    const GroupCatalogue catalogue({a, b, c, d, e});
    EXPECT_EQ(catalogue.Reply("GROUPS"), "Main\r\nTwo  Lines; 'quoted'\r\n");
    EXPECT_EQ(catalogue.Reply("two  lines; 'QUOTED'"), "\"Two  Lines; 'quoted'\",,0,1\r\n");
}

} // namespace
