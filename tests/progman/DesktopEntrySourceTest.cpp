/*
 * Writes desktop entries into the fixture's XDG data folders and checks which groups and items
 * DesktopEntrySource makes of them. Groups() reads the environment and the folders when it is
 * called, so a test has to write its files and set its variables first. Names() and Titles()
 * reduce the result to plain lists whose order counts. The last test passes the groups on to a
 * GroupCatalogue and compares the text it replies with.
 */
#include "progman/DesktopEntrySource.h"
#include "progman/GroupCatalogue.h"
#include "tests/progman/XdgFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using progman::DesktopEntrySource;
using progman::ProgramGroup;
using progman::XdgBaseDirs;
using testing::ElementsAre;

class DesktopEntrySourceTest : public progmantest::XdgFixture {
protected:
    std::vector<ProgramGroup> Groups(const std::string& theme = "") const
    {
        // The source is built anew for each call, with the folders the environment names at that
        // time, so nothing is kept from an earlier reading.
        return DesktopEntrySource(XdgBaseDirs::FromEnvironment(), theme).Groups();
    }

    static std::vector<std::string> Names(const std::vector<ProgramGroup>& groups)
    {
        std::vector<std::string> names;
        for (const auto& group : groups)
            names.push_back(group.name);
        return names;
    }

    // The titles of several groups run together in group order. To check the content of one group,
    // a test passes just that group.
    static std::vector<std::string> Titles(const std::vector<ProgramGroup>& groups)
    {
        std::vector<std::string> titles;
        for (const auto& group : groups)
            for (const auto& item : group.items)
                titles.push_back(item.title);
        return titles;
    }
};

TEST_F(DesktopEntrySourceTest, GroupsByFirstMainCategory)
{
    // TextEditor does not decide the group, and of the two that could, Development stands before
    // Utility: the editor belongs to Programming and is not repeated under Accessories.
    WriteEntry(DataDir(1), "editor.desktop", Entry("Editor", "Categories=TextEditor;Development;Utility;\n"));
    WriteEntry(DataDir(1), "calc.desktop", Entry("Calculator", "Categories=GTK;Utility;Calculator;\n"));
    WriteEntry(DataDir(1), "player.desktop", Entry("Player", "Categories=Audio;AudioVideo;\n"));
    WriteEntry(DataDir(1), "chess.desktop", Entry("Chess", "Categories=Game;BoardGame;\n"));
    // A category without a group of its own and no category at all end alike, in "Other".
    WriteEntry(DataDir(2), "vendor.desktop", Entry("vendor tool", "Categories=X-Vendor;\n"));
    WriteEntry(DataDir(2), "bare.desktop", Entry("Bare"));
    // Only names ending in .desktop are entries; this file must leave no trace in the groups.
    WriteEntry(DataHome(), "notes.txt", "not an entry");

    const auto groups = Groups();
    // The groups come in an order of their own, which is neither that of writing nor alphabetical.
    EXPECT_THAT(Names(groups), ElementsAre("Sound & Video", "Programming", "Games", "Accessories", "Other"));
    // The groups are taken by index below, so a wrong count has to end the test here.
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_THAT(Titles({groups[1]}), ElementsAre("Editor"));
    // Within a group, by title without regard to case.
    EXPECT_THAT(Titles({groups[4]}), ElementsAre("Bare", "vendor tool"));
}

TEST_F(DesktopEntrySourceTest, LeavesOutEntriesMenusDoNotShow)
{
    // The first six each have one reason to be left out. The last has a TryExec program that
    // exists and NoDisplay set to false, so the mere presence of these keys must not exclude an
    // entry.
    const std::vector<std::pair<const char*, std::string>> entries = {
        {"nodisplay.desktop", Entry("NoDisplay", "NoDisplay=true\n")},
        {"hidden.desktop", Entry("Hidden", "Hidden=true\n")},
        {"tryexec.desktop", Entry("Missing TryExec", "TryExec=/nonexistent/tessaly-no-such-program\n")},
        {"onlyshowin.desktop", Entry("Elsewhere", "OnlyShowIn=TessalyNoSuchDesktop;\n")},
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org/\n"},
        {"broken.desktop", "this is not a key file\n"},
        {"kept.desktop", Entry("Kept", "TryExec=/bin/sh\nNoDisplay=false\n")},
    };
    for (const auto& [file, text] : entries)
        WriteEntry(DataDir(1), file, text);
    EXPECT_THAT(Titles(Groups()), ElementsAre("Kept"));
}

TEST_F(DesktopEntrySourceTest, EarlierDataFolderShadowsTheSameId)
{
    // The home folder comes before the system folders, and DataDir(1) before DataDir(2).
    const auto homeFoo = WriteEntry(DataHome(), "foo.desktop", Entry("Home Foo"));
    WriteEntry(DataDir(1), "foo.desktop", Entry("System Foo"));
    // A hidden entry in front still takes its id: the application counts as removed.
    WriteEntry(DataHome(), "gone.desktop", Entry("Gone here", "Hidden=true\n"));
    WriteEntry(DataDir(1), "gone.desktop", Entry("Gone"));
    // Subfolders make ids with "-": kde/app.desktop is kde-app.desktop.
    WriteEntry(DataDir(1), "kde/app.desktop", Entry("Sub App"));
    // This file has the same id as the one in the kde subfolder, in a later folder, so it must
    // lose to it.
    WriteEntry(DataDir(2), "kde-app.desktop", Entry("Flat App"));
    WriteEntry(DataDir(2), "only.desktop", Entry("Only"));

    const auto groups = Groups();
    // Seven files leave three titles: two ids are shadowed by a visible entry, and one is taken by
    // a hidden one.
    EXPECT_THAT(Titles(groups), ElementsAre("Home Foo", "Only", "Sub App"));
    ASSERT_EQ(groups.size(), 1u);
    // The first item by title is the home entry. Its command line is the path of the desktop file
    // itself, so it also shows which of the two files was used.
    EXPECT_EQ(groups[0].items[0].commandLine, OnDriveZ(homeFoo));
}

TEST_F(DesktopEntrySourceTest, ItemLinesCarryDosPaths)
{
    // A data folder inside the prefix's drive C: gives C: paths, the rest of the machine Z:.
    const auto driveC = WindowsDir().parent_path();
    const auto inside = driveC / "Apps";
    // The variable must be set before Groups() is called. The folder on drive C: comes first, yet
    // the viewer is listed second, since items go by title.
    testsupport::ScopedEnv dirs("XDG_DATA_DIRS", inside.string() + ":" + DataDir(1).string());
    const auto editor = WriteEntry(DataDir(1), "editor.desktop",
                                   Entry("Text Editor", "Categories=Utility;\nIcon=editor\nPath=/opt/editor dir\n"));
    const auto icon = WriteFile(DataDir(1) / "icons/hicolor/48x48/apps/editor.png");
    WriteEntry(inside, "viewer.desktop", Entry("Viewer", "Categories=Utility;\nIcon=no-such-icon\n"));

    const progman::GroupCatalogue catalogue(Groups());
    EXPECT_EQ(catalogue.Reply("GROUPS"), "Accessories\r\n");
    // The name is asked for in lower case and answered as the group spells it. The first line ends
    // with the number of items, 2, and the show command, 1.
    EXPECT_EQ(catalogue.Reply("accessories"),
              "\"Accessories\",,2,1\r\n"
              "\"Text Editor\",\"" + OnDriveZ(editor) + "\"," + OnDriveZ("/opt/editor dir") + "," + OnDriveZ(icon)
                  + ",0,0,0,0,0\r\n"
                  // Without an icon file the entry stands for its own icon.
                  "\"Viewer\",\"C:\\Apps\\applications\\viewer.desktop\",,C:\\Apps\\applications\\viewer.desktop,0,0,0,0,0\r\n");
}

} // namespace
