// The bookmarks kept in WINHELP.INI: read back by the help file's name whatever the lines hold,
// written in menu order, and a refused write raised.
#include "builtins/winhelp/BookmarkStore.h"
#include "platform/vcl/Exception.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using winhelp::BookmarkList;
using winhelp::BookmarkStore;

// Runs BookmarkStore against a WINHELP.INI in the test machine's Windows folder and compares what
// comes back as plain name and topic pairs. Loaded() makes a new store for the help file on each
// call, so a result does not rest on the object that did the saving. One test writes the lines by
// hand, the other lets Save() write them.
class BookmarkStoreTest : public testsupport::SimMachine {
protected:
    std::filesystem::path StoreFile() const { return WindowsDir() / "WINHELP.INI"; }
    std::vector<std::pair<std::string, std::uint32_t>> Loaded(const std::string& file) const
    {
        std::vector<std::pair<std::string, std::uint32_t>> marks;
        const BookmarkList loaded = BookmarkStore(file).Load();
        for (const auto& mark : loaded.Entries())
            marks.emplace_back(mark.name, mark.topic);
        return marks;
    }
};

TEST_F(BookmarkStoreTest, ReadsTheFilesOwnSectionAndLeavesOutWhatIsNoBookmark)
{
    m_dir.Write(std::filesystem::relative(StoreFile(), m_dir.Path()),
                "[morvane.hlp]\r\n1=1002,Clock, and colour\r\n2=no number\r\n3=,No topic\r\n4=12x,Junk\r\n"
                "5=1004,\r\n6=1004, Bar \r\n10=1,Past the ninth\r\n[OTHER.HLP]\r\n1=7,Other\r\n");
    const std::vector<std::pair<std::string, std::uint32_t>> expected{{"Clock, and colour", 1002}, {"Bar", 1004}};
    EXPECT_EQ(Loaded("MORVANE.HLP"), expected);
    EXPECT_TRUE(Loaded("NONE.HLP").empty());
}

TEST_F(BookmarkStoreTest, SavesInMenuOrderReplacingTheSectionAndRaisesWhenRefused)
{
    BookmarkList marks;
    marks.Define("Clock", 1002);
    marks.Define("Bar", 1004);
    BookmarkStore("MORVANE.HLP").Save(marks);
    marks.Delete(0);
    BookmarkStore("MORVANE.HLP").Save(marks);
    BookmarkStore("OTHER.HLP").Save(marks);
    const std::vector<std::pair<std::string, std::uint32_t>> expected{{"Bar", 1004}};
    EXPECT_EQ(Loaded("MORVANE.HLP"), expected) << "the deleted bookmark stays deleted";
    EXPECT_EQ(Loaded("OTHER.HLP"), expected);

    chmod(StoreFile().c_str(), 0444);
    // The list saved here is empty, so a write that got through would lose Bar below.
    EXPECT_THROW(BookmarkStore("MORVANE.HLP").Save(BookmarkList()), vcl::Exception);
    EXPECT_EQ(Loaded("MORVANE.HLP"), expected) << "a refused write leaves the file";
}

} // namespace
