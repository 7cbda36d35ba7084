/*
 * Checks the conversions between the text kept in the settings files and the rows or items made
 * from it for wallpapers, screen savers, launch entries and sounds. The fixture puts four small
 * files on a simulated C: drive, and stored text that names a file not on that drive yields
 * nothing instead of a row. Wallpaper and saver rows are also turned back into stored text, so the
 * two directions must stay in step.
 */
#include "core/StoredLists.h"

#include "tests/support/SimMachine.h"

namespace {

class StoredListsTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_dir.Write("prefix/drive_c/WINDOWS/ARCADE.BMP", "BM");
        m_dir.Write("prefix/drive_c/WINDOWS/SSMYST.SCR", "MZ");
        m_dir.Write("prefix/drive_c/WINDOWS/CLOCK.EXE", "MZ");
        m_dir.Write("prefix/drive_c/WINDOWS/CHIMES.WAV", "RIFF");
    }
};

TEST_F(StoredListsTest, WallpaperRows)
{
    struct Case {
        std::string stored;
        std::optional<std::string> line;
        bool tiled;
    };
    // The text after the first "^" is read as a number and tiling means not zero: "2" tiles, while
    // "x", "0" and a missing flag do not.
    const Case cases[] = {
        {"C:\\WINDOWS\\ARCADE.BMP^1", "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", true},
        {"C:\\WINDOWS\\ARCADE.BMP^x", "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", false},
        {"C:\\WINDOWS\\ARCADE.BMP^0", "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", false},
        {"C:\\WINDOWS\\ARCADE.BMP^2", "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", true},
        {"C:\\WINDOWS\\ARCADE.BMP", "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", false},
        // DOS lookup ignores case; the row keeps the stored spelling.
        {"c:\\windows\\arcade.bmp^1", "arcade.bmp\tc:\\windows\\arcade.bmp", true},
        {"C:\\WINDOWS\\GONE.BMP^1", std::nullopt, false},
        // A "^" inside the path ends it early: the file is not found and the entry drops.
        {"C:\\WINDOWS\\A^B.BMP^1", std::nullopt, false},
        {"", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto row = WallpaperRowFromStored(c.stored);
        // Stops the test on a mismatch, so c.line is dereferenced below only when both hold a
        // value.
        ASSERT_EQ(row.has_value(), c.line.has_value()) << c.stored;
        if (row) {
            EXPECT_EQ(row->line, *c.line) << c.stored;
            EXPECT_EQ(row->tiled, c.tiled) << c.stored;
        }
    }
    // Writing back takes the path after the tab and writes the flag as 1 or 0, so an entry stored
    // with "^2" would return as "^1".
    EXPECT_EQ(StoredWallpaper("ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", true), "C:\\WINDOWS\\ARCADE.BMP^1");
    EXPECT_EQ(StoredWallpaper("ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP", false), "C:\\WINDOWS\\ARCADE.BMP^0");
}

TEST_F(StoredListsTest, ScreenSaverRowsRoundTrip)
{
    const auto line = SaverLineFromStored("Mystify Your Mind^C:\\WINDOWS\\SSMYST.SCR");
    ASSERT_TRUE(line);
    // The row gains a tab before the "^" and keeps the "^" itself; StoredSaver takes the tab out
    // again.
    EXPECT_EQ(*line, "Mystify Your Mind\t^C:\\WINDOWS\\SSMYST.SCR");
    EXPECT_EQ(StoredSaver(*line), "Mystify Your Mind^C:\\WINDOWS\\SSMYST.SCR");
    EXPECT_FALSE(SaverLineFromStored("Gone^C:\\WINDOWS\\GONE.SCR"));
    EXPECT_FALSE(SaverLineFromStored("No path at all"));
}

TEST_F(StoredListsTest, LaunchEntriesNeedTheirIconFile)
{
    const std::string clock = R"("Clock","CLOCK.EXE",C:\WINDOWS,C:\WINDOWS\CLOCK.EXE,75,7,0,0,0)";
    const auto item = LaunchEntryFromStored(clock);
    ASSERT_TRUE(item);
    // The line is kept whole, with the numbers after the icon path untouched.
    EXPECT_EQ(item->ItemLine, clock);
    EXPECT_FALSE(LaunchEntryFromStored(R"("Gone","GONE.EXE",C:\WINDOWS,C:\WINDOWS\GONE.EXE,0,0,0,0,0)"));
    // A comma in the title makes field 4 the directory, which is no file: the entry drops.
    EXPECT_FALSE(LaunchEntryFromStored(R"("A, B","CLOCK.EXE",C:\WINDOWS,C:\WINDOWS\CLOCK.EXE,0,0,0,0,0)"));
    EXPECT_FALSE(LaunchEntryFromStored(""));
    EXPECT_EQ(LaunchKey(0), "Launch(0)");
    EXPECT_EQ(LaunchKey(15), "Launch(15)");
}

TEST_F(StoredListsTest, FirstRunEntriesFollowTheFilesPresent)
{
    const std::string readMe = R"("Read Me","C:\WINDOWS\NOTEPAD.EXE C:\START\readme.txt",C:\WINDOWS,C:\WINDOWS\NOTEPAD.EXE,0,0,0,0,0)";
    const std::string help = R"("Tessaly Help","C:\WINDOWS\WINHELP.EXE C:\START\MORVANE.HLP",C:\WINDOWS,C:\WINDOWS\WINHELP.EXE,0,0,0,0,0)";

    EXPECT_TRUE(FirstRunItemLines("C:\\WINDOWS", "C:\\START").empty());
    m_dir.Write("prefix/drive_c/START/MORVANE.HLP", "help");
    EXPECT_EQ(FirstRunItemLines("C:\\WINDOWS", "C:\\START"), std::vector<std::string>{help});
    // The file on disk is spelled differently from the entry, yet is found, and Read Me leads
    // although its file came second: the order is fixed, not that of creation.
    m_dir.Write("prefix/drive_c/START/ReadMe.TXT", "text");
    EXPECT_EQ(FirstRunItemLines("C:\\WINDOWS", "C:\\START"), (std::vector<std::string>{readMe, help}));

    const TGroupItem entry(readMe);
    EXPECT_EQ(entry.Title, "Read Me");
    EXPECT_EQ(entry.CommandLine, "C:\\WINDOWS\\NOTEPAD.EXE C:\\START\\readme.txt");
    EXPECT_EQ(entry.IconPath, "C:\\WINDOWS\\NOTEPAD.EXE");
}

TEST_F(StoredListsTest, SoundValues)
{
    // Only the part before the comma is the wave; without a comma the whole text is.
    EXPECT_EQ(WaveFromWinIni("chimes.wav,Windows Start"), "chimes.wav");
    EXPECT_EQ(WaveFromWinIni("chimes.wav"), "chimes.wav");
    EXPECT_EQ(WaveFromWinIni(""), "");
    EXPECT_EQ(WaveFromStored("C:\\WINDOWS\\CHIMES.WAV"), "C:\\WINDOWS\\CHIMES.WAV");
    EXPECT_FALSE(WaveFromStored("C:\\WINDOWS\\GONE.WAV"));
    EXPECT_EQ(kSoundEvents.size(), 7u);
    // Events are addressed by position, so reordering kSoundEvents breaks these checks.
    EXPECT_EQ(kSoundEvents[4].Section(), "sounds.SystemHand");
    EXPECT_EQ(WinIniSoundValue("C:\\WINDOWS\\CHIMES.WAV", kSoundEvents[6]), "C:\\WINDOWS\\CHIMES.WAV,Windows Start");
}

} // namespace
