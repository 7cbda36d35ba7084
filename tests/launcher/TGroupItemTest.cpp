/*
 * Checks how a TGroupItem splits one program item line into its parts. Title and command line are
 * taken between quotes, but directory, icon path and icon index by counting commas, so a comma
 * inside the title spoils only the second group. The whole line is kept beside the parts, cut to
 * 255 characters.
 */
#include "core/TGroupItem.h"

#include <gtest/gtest.h>

namespace {

struct ItemCase {
    const char* name;
    std::string line;
    std::string title, commandLine, directory, iconPath;
    std::int16_t iconIndex;
};

TEST(TGroupItem, FromItemLines)
{
    // The icon index is comma field 7: text that is no number gives 0, 0x10 gives 16, and 65537
    // keeps its low 16 bits, 1.
    const ItemCase cases[] = {
        {"clock", R"("Clock","CLOCK.EXE",C:\WINDOWS,C:\WINDOWS\CLOCK.EXE,75,7,0,0,0)",
         "Clock", "CLOCK.EXE", "C:\\WINDOWS", "C:\\WINDOWS\\CLOCK.EXE", 0},
        // A comma inside the title moves every comma field one place on.
        {"comma in title", R"("Paint, Brush","PBRUSH.EXE",C:\WINDOWS,C:\WINDOWS\PBRUSH.EXE,0,0,3,0,0)",
         "Paint, Brush", "PBRUSH.EXE", "\"PBRUSH.EXE\"", "C:\\WINDOWS", 0},
        {"icon index", R"("Write","WRITE.EXE C:\DOC.WRI",C:\,C:\WINDOWS\WRITE.EXE,0,0,2,0,0)",
         "Write", "WRITE.EXE C:\\DOC.WRI", "C:\\", "C:\\WINDOWS\\WRITE.EXE", 2},
        {"index not a number", R"("A","A.EXE",C:\,C:\A.EXE,0,0,x1,0,0)", "A", "A.EXE", "C:\\", "C:\\A.EXE", 0},
        {"index hexadecimal", R"("A","A.EXE",C:\,C:\A.EXE,0,0,0x10,0,0)", "A", "A.EXE", "C:\\", "C:\\A.EXE", 16},
        {"index 16 bits", R"("A","A.EXE",C:\,C:\A.EXE,0,0,65537,0,0)", "A", "A.EXE", "C:\\", "C:\\A.EXE", 1},
        {"empty line", "", "", "", "", "", 0},
    };
    for (const auto& c : cases) {
        const TGroupItem item(c.line);
        EXPECT_EQ(item.Title, c.title) << c.name;
        EXPECT_EQ(item.CommandLine, c.commandLine) << c.name;
        EXPECT_EQ(item.Directory, c.directory) << c.name;
        EXPECT_EQ(item.IconPath, c.iconPath) << c.name;
        EXPECT_EQ(item.IconIndex, c.iconIndex) << c.name;
        EXPECT_EQ(item.ItemLine, c.line) << c.name;
    }
}

TEST(TGroupItem, LongLineIsCutTo255)
{
    // The opening quote and 254 of the 300 letters fill the 255 characters, so the second quoted
    // text is cut off and the command line is empty.
    const std::string line = "\"" + std::string(300, 'T') + "\",\"X.EXE\",C:\\,C:\\X.EXE,0,0,0,0,0";
    const TGroupItem item(line);
    EXPECT_EQ(item.ItemLine.size(), 255u);
    EXPECT_EQ(item.Title, std::string(254, 'T')) << "no closing quote within 255: the rest of the cut text";
    EXPECT_EQ(item.CommandLine, "");
}

} // namespace
