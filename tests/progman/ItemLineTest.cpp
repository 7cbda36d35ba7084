/*
 * Checks the text lines that describe groups and items, first against literal strings and then by
 * parsing them again with TGroupItem, the launcher's own class. Commas, quotes and line breaks
 * would upset that parser, so the formatter replaces them and the tests expect the replaced text
 * back. A line also has a greatest length: a long title is shortened to fit, and a line that is
 * too long for other reasons is refused.
 */
#include "progman/ItemLine.h"

#include "core/TGroupItem.h"

#include <gtest/gtest.h>

namespace {

using progman::FormatGroupLine;
using progman::FormatItemLine;
using progman::ProgramGroup;
using progman::ProgramItem;

ProgramItem Clock()
{
    return {"Clock", "CLOCK.EXE", "C:\\WINDOWS", "C:\\WINDOWS\\CLOCK.EXE", 75, 7, 0, 0, false};
}

TEST(ItemLineTest, LaysOutTheNineFields)
{
    EXPECT_EQ(FormatItemLine(Clock()), "\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,75,7,0,0,0");
    // Values that differ in each place show the order of the fields. An empty directory leaves two
    // commas side by side, the hotkey is written in decimal (0x0643 is 6 * 256 + 67 = 1603) and
    // minimize becomes 1.
    const ProgramItem dos{"MS-DOS Prompt", "DOSPRMPT.PIF", "", "PROGMAN.EXE", -16, 4, 9, 0x0643, true};
    EXPECT_EQ(FormatItemLine(dos), "\"MS-DOS Prompt\",\"DOSPRMPT.PIF\",,PROGMAN.EXE,-16,4,9,1603,1");
}

TEST(ItemLineTest, DescriptionLineHasNameFileCountAndShowCommand)
{
    // The group holds no items, yet the line says 5: the count is the one passed in, not the size
    // of the list.
    ProgramGroup main{"Main", "C:\\WINDOWS\\MAIN.GRP", 3, {}};
    EXPECT_EQ(FormatGroupLine(main, 5), "\"Main\",C:\\WINDOWS\\MAIN.GRP,5,3");
    ProgramGroup desktop{"Say \"Games\", now", "", 1, {}};
    EXPECT_EQ(FormatGroupLine(desktop, 0), "\"Say 'Games'; now\",,0,1");
}

// What the launcher makes of a line must be what the item held, or the entry is lost.
struct RoundTrip {
    const char* name;
    ProgramItem item;
    // What the parser must give back, which differs from the item's own text where characters were
    // replaced or the title was shortened.
    std::string title;
    std::string commandLine;
};

TEST(ItemLineTest, LauncherReadsBackEveryField)
{
    const std::string longTitle(300, 't');
    const std::string longUtf8 = std::string(240, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    // In the last case everything but the title takes 76 bytes, so 255 - 76 = 179 characters of
    // the 300 remain, and the paths stay whole.
    const std::vector<RoundTrip> cases = {
        {"plain", Clock(), "Clock", "CLOCK.EXE"},
        {"comma in the title", {"Paint, Draw", "PBRUSH.EXE", "C:\\WIN", "C:\\WIN\\PBRUSH.EXE", 0, 0, 3, 0, false},
         "Paint; Draw", "PBRUSH.EXE"},
        {"double quote in the title", {"The \"Best\"", "B.EXE", "C:\\", "C:\\B.EXE", 0, 0, 1, 0, false},
         "The 'Best'", "B.EXE"},
        {"line break and tab in the title", {"Two\r\nLines\t", "T.EXE", "C:\\", "C:\\T.EXE", 0, 0, 0, 0, false},
         "Two  Lines ", "T.EXE"},
        {"double quote in the command line",
         {"Write", "WRITE.EXE \"A.WRI\"", "C:\\", "C:\\WRITE.EXE", 0, 0, 0, 0, false}, "Write", "WRITE.EXE 'A.WRI'"},
        {"title too long for the line",
         {longTitle, "Z:\\usr\\share\\applications\\x.desktop", "", "Z:\\usr\\share\\icons\\x.png", 0, 0, 0, 0, false},
         std::string(255 - std::string("\"\",\"Z:\\usr\\share\\applications\\x.desktop\",,Z:\\usr\\share\\icons\\x.png,0,0,0,0,0").size(), 't'),
         "Z:\\usr\\share\\applications\\x.desktop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = FormatItemLine(c.item);
        ASSERT_TRUE(line);
        EXPECT_LE(line->size(), progman::kMaxLine);
        // A line break inside an item would split it in two, since lines are what separates the
        // items of a reply.
        EXPECT_EQ(line->find_first_of("\r\n"), std::string::npos);
        const TGroupItem record(*line);
        EXPECT_EQ(record.Title, c.title);
        EXPECT_EQ(record.CommandLine, c.commandLine);
        EXPECT_EQ(record.Directory, c.item.directory);
        EXPECT_EQ(record.IconPath, c.item.iconPath);
        EXPECT_EQ(record.IconIndex, c.item.iconIndex);
        EXPECT_EQ(record.ItemLine, *line);
    }

    // A shortened title never ends in half a UTF-8 sequence.
    ProgramItem utf8{longUtf8, "C.EXE", "", "C:\\C.EXE", 0, 0, 0, 0, false};
    const auto line = FormatItemLine(utf8);
    ASSERT_TRUE(line);
    const std::string title = TGroupItem(*line).Title;
    EXPECT_LT(title.size(), longUtf8.size());
    EXPECT_EQ(title, longUtf8.substr(0, title.size()));
    EXPECT_NE(static_cast<unsigned char>(title.back()), 0xC3);
}

TEST(ItemLineTest, LineThatCannotFitIsRefused)
{
    ProgramItem item = Clock();
    // The icon path alone has 3 + 250 + 10 = 263 bytes, so even an empty title would not make the
    // line fit in 255.
    item.iconPath = "C:\\" + std::string(250, 'D') + "\\CLOCK.EXE";
    EXPECT_EQ(FormatItemLine(item), std::nullopt);
}

} // namespace
