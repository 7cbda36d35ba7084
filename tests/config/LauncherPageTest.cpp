/*
 * Exercises the dialog's launcher page against served Program Manager groups: what the outline
 * shows, how entries enter and leave the launch list, and what OK, Cancel and a first run leave in
 * the list and in the settings text. SetUp serves the groups before a test calls MakeDialog,
 * because creation reads them and the stored settings; groups served later appear after Refresh.
 * Helpers turn the outline and the launch list into plain strings and send mouse events to the
 * outline. A second fixture serves no groups, and the last test compares the pixels a lone
 * LaunchOutline draws.
 */
#include "config/LaunchListBox.h"
#include "config/LaunchOutline.h"
#include "config/LauncherPage.h"
#include "config/TabbedNotebook.h"
#include "core/StoredLists.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

namespace {

using configtest::ConfigDlgFixture;

class LauncherPageTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        ConfigDlgFixture::SetUp();
        // The data is out of order and mixes upper and lower case so that sorting has work to do.
        // A group's first line may carry a file path after a comma, which must not appear in the
        // outline, and Empty has no items at all.
        ServeGroups({
            {"Main", {"Main,C:\\WINDOWS\\MAIN.GRP", ItemLine("Write", "WRITE.EXE"), ItemLine("clock", "CLOCK.EXE"),
                      ItemLine("Calculator", "CALC.EXE")}},
            {"accessories", {"accessories", ItemLine("Notepad", "NOTEPAD.EXE")}},
            {"Games", {"Games", ItemLine("Solitaire", "SOL.EXE"), ItemLine("Minesweeper", "WINMINE.EXE")}},
            {"Empty", {"Empty,C:\\WINDOWS\\EMPTY.GRP"}},
        });
    }

    // Both accessors go through m_dialog, so they can be used only after MakeDialog.
    LauncherPage& Page() { return *m_dialog->Launcher(); }
    LaunchOutline& Outline() { return *Page().LaunchOln(); }

    // The outline as "group: item, item" lines.
    std::vector<std::string> OutlineText()
    {
        std::vector<std::string> lines;
        for (int g = 0; g < Outline().topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = Outline().topLevelItem(g);
            std::string line = group->text(0).toStdString() + ":";
            for (int i = 0; i < group->childCount(); ++i)
                line += (i ? ", " : " ") + group->child(i)->text(0).toStdString();
            lines.push_back(line);
        }
        return lines;
    }

    QTreeWidgetItem* Node(const QString& group, const QString& item = {})
    {
        // Without a recursive flag findItems looks at the top level alone, so an item never passes
        // for a group. Both matches respect case: the group served as "accessories" has to be
        // asked for in lower case.
        const auto groups = Outline().findItems(group, Qt::MatchExactly);
        if (groups.isEmpty())
            return nullptr;
        // No item name means the group's own node. An unknown group or item gives null.
        if (item.isEmpty())
            return groups[0];
        for (int i = 0; i < groups[0]->childCount(); ++i)
            if (groups[0]->child(i)->text(0) == item)
                return groups[0]->child(i);
        return nullptr;
    }

    // A click on a node of the outline, as the user makes it.
    void Click(QTreeWidgetItem* node)
    {
        // A node inside a collapsed group has no visible rect to click on, so everything is
        // expanded first. The rect is in viewport coordinates, which is why the viewport gets the
        // event.
        Outline().expandAll();
        QTest::mouseClick(Outline().viewport(), Qt::LeftButton, {}, Outline().visualItemRect(node).center());
    }

    // Press, release, the double-click's press and its release, as the window system sends them.
    void DoubleClick(QTreeWidgetItem* node)
    {
        Click(node);
        // Taken after Click, which has expanded the tree, so the rect is valid even for a node
        // that was hidden before.
        const QPoint centre = Outline().visualItemRect(node).center();
        QTest::mouseDClick(Outline().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(Outline().viewport(), Qt::LeftButton, {}, centre);
    }

    std::vector<std::string> Titles() const
    {
        // Read from the shared state, not from the list box, so it shows what is left after the
        // dialog has closed too.
        std::vector<std::string> titles;
        for (int i = 0; i < m_state.Lists.Launch.Count(); ++i)
            titles.push_back(m_state.Lists.Launch.Rows()[std::size_t(i)].title);
        return titles;
    }

    void Turn() { m_dialog->DestNbk()->SetPageIndex(int(DestPage::Launcher)); }
};

TEST_F(LauncherPageTest, GroupsAndTheirItemsAreSortedWithoutCase)
{
    MakeDialog();
    // Sorting by character code would put "accessories" after "Main" and "clock" after "Write",
    // since capitals come first there.
    EXPECT_EQ(OutlineText(), (std::vector<std::string>{"accessories: Notepad", "Empty:", "Games: Minesweeper, Solitaire",
                                                       "Main: Calculator, clock, Write"}));
    EXPECT_TRUE(m_host.Starts().empty()) << "Program Manager answered; nothing was started";
}

// The dialog's controls are made at its first showing, but what they show is what its creation
// read: Program Manager's groups then, the stored button size without counting as a change.
TEST_F(LauncherPageTest, FirstShowingShowsWhatCreationRead)
{
    WriteSettings("[WindowSettings]\nBtnSize=30\n");
    MakeDialog();
    EXPECT_TRUE(m_dialog->findChildren<QTreeWidget*>().isEmpty()) << "no controls before the first showing";
    // Replaces the groups between creation and first showing. The four old ones must still appear
    // until Refresh is clicked, and then just this one.
    ServeGroups({{"Later", {"Later", ItemLine("Write", "WRITE.EXE")}}});
    Show(
        [&] {
            EXPECT_EQ(OutlineText().size(), 4u);
            EXPECT_EQ(OutlineText().front(), "accessories: Notepad");
            EXPECT_EQ(Page().ButtonSizeSpn()->value(), 30);
            // Putting the stored 30 into the spin box must not raise the flag, although setting a
            // new value does. The flag is checked again after Cancel, since Refresh must not raise
            // it either.
            EXPECT_FALSE(m_state.LaunchListChanged);
            Turn();
            QTest::mouseClick(Page().RefreshBtn(), Qt::LeftButton);
            EXPECT_EQ(OutlineText(), (std::vector<std::string>{"Later: Write"}));
        },
        vcl::mrCancel);
    EXPECT_FALSE(m_state.LaunchListChanged);
}

TEST_F(LauncherPageTest, AddByButtonDoubleClickAndDropOnlyForItems)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            EXPECT_FALSE(Page().AddLnchBtn()->isEnabled());
            Click(Node("Main", "clock"));
            EXPECT_TRUE(Page().AddLnchBtn()->isEnabled());
            QTest::mouseClick(Page().AddLnchBtn(), Qt::LeftButton);
            EXPECT_FALSE(Page().AddLnchBtn()->isEnabled());
            EXPECT_TRUE(m_state.LaunchListChanged);
            // Calls the handler directly because the button is now disabled and would ignore a
            // click. A successful add uses up the selection, so the handler must answer with its
            // message and add nothing.
            Page().AddLnchBtnClick();
            EXPECT_EQ(m_state.Lists.Launch.Count(), 1) << "no selection until an item is clicked again";
            ASSERT_EQ(m_host.Boxes().size(), 1u);
            EXPECT_EQ(m_host.Boxes()[0].text, "You haven't made a selection yet!");
            m_host.ClearBoxes();

            // The whole press, release and double-click sequence must add one entry, taking the
            // count from 1 to 2.
            DoubleClick(Node("Games", "Solitaire"));
            EXPECT_EQ(m_state.Lists.Launch.Count(), 2);

            // A group is no selection: neither its double-click nor a drop adds.
            Click(Node("Games"));
            EXPECT_FALSE(Page().AddLnchBtn()->isEnabled());
            DoubleClick(Node("Games"));
            // The drag source is right, but the selected node is a group, so the list refuses it;
            // the drop itself is tried as well and must add nothing.
            EXPECT_FALSE(Page().LaunchLBxDragOver(&Outline()));
            Page().LaunchLBxDragDrop(&Outline());
            EXPECT_EQ(m_state.Lists.Launch.Count(), 2);

            Click(Node("accessories", "Notepad"));
            EXPECT_FALSE(Page().LaunchLBxDragOver(Page().LaunchLBx())) << "only drags from the outline";
            EXPECT_TRUE(Page().LaunchLBxDragOver(&Outline()));
            Page().LaunchLBxDragDrop(&Outline());
        },
        vcl::mrOk);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"clock", "Solitaire", "Notepad"}));
    EXPECT_EQ(m_state.Lists.Launch.Item(0)->CommandLine, "CLOCK.EXE");
    EXPECT_EQ(m_state.Lists.Launch.Item(1)->ItemLine, ItemLine("Solitaire", "SOL.EXE"));
    // Three entries fill indexes 0 to 2, so index 3 is just past the end and gives null.
    EXPECT_EQ(m_state.Lists.Launch.Item(3), nullptr);
    // The boxes were cleared after the first message, so this shows that the refused group
    // gestures stay silent.
    EXPECT_TRUE(m_host.Boxes().empty());
}

TEST_F(LauncherPageTest, TheSameItemAddedTwiceMakesTwoRecords)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            for (int i = 0; i < 2; ++i) {
                // The item is clicked again in each round because adding uses up the selection.
                Click(Node("accessories", "Notepad"));
                Page().AddLnchBtnClick();
            }
        },
        vcl::mrOk);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Notepad", "Notepad"}));
    // Two separate records are expected, not one shared twice, even though their stored lines are
    // equal.
    EXPECT_NE(m_state.Lists.Launch.Item(0), m_state.Lists.Launch.Item(1));
    EXPECT_EQ(m_state.Lists.Launch.Item(0)->ItemLine, m_state.Lists.Launch.Item(1)->ItemLine);
    EXPECT_NE(SettingsText().find("Launch(1)=" + ItemLine("Notepad")), std::string::npos);
}

TEST_F(LauncherPageTest, AddWithoutASelectionOrPastSixteenSaysSo)
{
    std::string stored = "[LaunchBtns]\n";
    // Fills every slot, from Launch(0) to Launch(15).
    for (int n = 0; n < kMaxLaunchEntries; ++n)
        stored += LaunchKey(n) + "=" + ItemLine("Entry" + std::to_string(n)) + "\n";
    WriteSettings(stored);
    MakeDialog();
    ASSERT_EQ(m_state.Lists.Launch.Count(), 16);
    Show(
        [&] {
            Turn();
            // The list is full and nothing is selected. The first box is about the selection, so
            // that condition is tested before the limit.
            Page().AddLnchBtnClick();
            Click(Node("Main", "Write"));
            QTest::mouseClick(Page().AddLnchBtn(), Qt::LeftButton);
            // An add refused at the limit keeps the selection and the button, unlike one that
            // succeeds. The second press therefore gives the third box.
            EXPECT_TRUE(Page().AddLnchBtn()->isEnabled()) << "Add can be pressed again";
            QTest::mouseClick(Page().AddLnchBtn(), Qt::LeftButton);
        },
        vcl::mrCancel);
    ASSERT_EQ(m_host.Boxes().size(), 3u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Information);
    EXPECT_EQ(m_host.Boxes()[0].text, "You haven't made a selection yet!");
    for (int i : {1, 2}) {
        EXPECT_EQ(m_host.Boxes()[std::size_t(i)].kind, host::BoxKind::Information);
        EXPECT_EQ(m_host.Boxes()[std::size_t(i)].text, "You cannot have more than 16 selections!");
    }
    EXPECT_EQ(m_state.Lists.Launch.Count(), 16);
}

TEST_F(LauncherPageTest, CancelAfterAddAndRemoveGivesBackTheSameRecordsInOrder)
{
    WriteSettings("[LaunchBtns]\nLaunch(0)=" + ItemLine("One") + "\nLaunch(1)=" + ItemLine("Two") +
                  "\nLaunch(2)=" + ItemLine("Three") + "\n");
    MakeDialog();
    // Holds the records themselves, so the checks after Cancel compare identity and not just equal
    // text.
    std::vector<std::shared_ptr<TGroupItem>> before{m_state.Lists.Launch.Item(0), m_state.Lists.Launch.Item(1),
                                                         m_state.Lists.Launch.Item(2)};
    std::weak_ptr<TGroupItem> added;
    Show(
        [&] {
            Turn();
            Click(Node("Games", "Minesweeper"));
            Page().AddLnchBtnClick();
            added = m_state.Lists.Launch.Item(3);
            Page().LaunchLBx()->setCurrentRow(0);
            // setCurrentRow does not emit itemClicked, so the signal is sent by hand to stand for
            // the user's click.
            emit Page().LaunchLBx()->itemClicked(Page().LaunchLBx()->item(0));
            EXPECT_TRUE(Page().RemoveLnchBtn()->isEnabled());
            QTest::mouseClick(Page().RemoveLnchBtn(), Qt::LeftButton);
            EXPECT_FALSE(Page().RemoveLnchBtn()->isEnabled());
            // Three stored, one added, one removed: three again, but now Two is first and
            // Minesweeper last.
            EXPECT_EQ(m_state.Lists.Launch.Count(), 3);
            EXPECT_EQ(m_state.Lists.Launch.Item(0), before[1]);
        },
        vcl::mrCancel);
    ASSERT_EQ(m_state.Lists.Launch.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m_state.Lists.Launch.Item(i), before[std::size_t(i)]) << i;
    EXPECT_EQ(Titles(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(Page().LaunchLBx()->count(), 3);
    EXPECT_TRUE(m_state.LaunchListChanged) << "the bar rebuilds its buttons from the restored list";
    // The weak pointer shows that neither the list nor the dialog's means of undoing changes still
    // holds the added record.
    EXPECT_TRUE(added.expired()) << "the cancelled addition is released";

    // A record the bar still holds outlives its removal and the release of the list.
    std::shared_ptr<TGroupItem> button = m_state.Lists.Launch.Item(2);
    const std::weak_ptr<TGroupItem> kept = m_state.Lists.Launch.Item(0);
    // The test's own references have to go first; otherwise the use count below could not drop to
    // 1 and the weak pointer could not expire.
    before.clear();
    Show(
        [&] {
            Turn();
            Page().LaunchLBx()->setCurrentRow(2);
            // Removal works on the list's current row, here row 2, without a preceding click.
            Page().RemoveLnchBtnClick();
        },
        vcl::mrOk);
    EXPECT_EQ(m_state.Lists.Launch.Count(), 2);
    m_dialog->ReleaseLaunchEntries();
    EXPECT_EQ(m_state.Lists.Launch.Count(), 0);
    // The test now owns the removed record alone: after OK and the release, no copy kept for
    // Cancel may still refer to it.
    EXPECT_EQ(button.use_count(), 1);
    EXPECT_EQ(button->Title, "Three");
    EXPECT_TRUE(kept.expired()) << "released with the list";
}

TEST_F(LauncherPageTest, StoredEntriesCloseUpTheirGapsAtTheNextOk)
{
    // Of the keys 0, 2, 3 and 16, the first two become entries. Key 1 is a gap, the GONE.EXE line
    // is left out, and 16 lies past the last slot, 15.
    WriteSettings("[WindowSettings]\nBtnSize=30\n[LaunchBtns]\nLaunch(0)=" + ItemLine("Notepad") +
                  "\nLaunch(2)=" + ItemLine("Clock", "CLOCK.EXE") +
                  "\nLaunch(3)=\"Gone\",\"GONE.EXE\",C:\\WINDOWS,C:\\WINDOWS\\GONE.EXE,0,0,0,0,0"
                  "\nLaunch(16)=" + ItemLine("Past the end") + "\n");
    MakeDialog();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Notepad", "Clock"}));
    EXPECT_EQ(Page().ButtonSizeSpn()->value(), 30);
    Show(
        [&] {
            // 99 is over the limit, so the spin box clamps it to kMaxButtonSize, and OK stores it
            // as 60.
            Page().ButtonSizeSpn()->setValue(99);
            EXPECT_EQ(Page().ButtonSizeSpn()->value(), LauncherPage::kMaxButtonSize);
            EXPECT_TRUE(m_state.LaunchListChanged);
        },
        vcl::mrOk);
    const std::string saved = SettingsText();
    // Clock moves from Launch(2) to Launch(1). The match runs from the section header through both
    // lines, so nothing may stand between them, and the old higher keys must be gone.
    EXPECT_NE(saved.find("[LaunchBtns]\r\nLaunch(0)=" + ItemLine("Notepad") + "\r\nLaunch(1)=" +
                         ItemLine("Clock", "CLOCK.EXE") + "\r\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("Launch(2)"), std::string::npos);
    EXPECT_EQ(saved.find("Launch(16)"), std::string::npos);
    EXPECT_NE(saved.find("BtnSize=60\r\n"), std::string::npos);
    EXPECT_EQ(m_state.Settings.BtnSize, 60);
}

TEST_F(LauncherPageTest, FirstRunWithOnlyTheReadMeAddsAndWritesItAtOnce)
{
    testsupport::TempDir start;
    start.Write("README.TXT", "Read me.\r\n");
    // The current directory belongs to the whole process. It is put back before the first ASSERT,
    // which would leave the function on failure and keep later tests in a temporary directory.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(start.Path());
    m_state.FirstRun = true;
    MakeDialog();
    // Asked for while the temporary directory is still current, because the expected command line
    // contains its DOS path.
    const std::string current = platform::PlatformContext::Current().Dos().CurrentDirectory();
    std::filesystem::current_path(cwd);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Read Me"});
    const std::string line = "\"Read Me\",\"C:\\WINDOWS\\NOTEPAD.EXE " + current +
                             "\\readme.txt\",C:\\WINDOWS,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0";
    EXPECT_EQ(m_state.Lists.Launch.Item(0)->ItemLine, line);
    // The dialog was never shown or closed with OK, so creation itself must have written the
    // entry. Comparing the whole text also shows that nothing else was stored.
    EXPECT_EQ(SettingsText(), testsupport::ToCrlf("[LaunchBtns]\nLaunch(0)=" + line + "\n"));
}

TEST_F(LauncherPageTest, RefreshRebuildsOnlyTheOutline)
{
    WriteSettings("[LaunchBtns]\nLaunch(0)=" + ItemLine("Notepad") + "\n");
    MakeDialog();
    const auto entry = m_state.Lists.Launch.Item(0);
    ServeGroups({{"Startup", {"Startup", ItemLine("Terminal", "TERMINAL.EXE")}}});
    EXPECT_EQ(OutlineText().size(), 4u) << "not re-read until Refresh";
    // Taken before Refresh, which must neither write settings nor replace the launch record held
    // in entry.
    const std::string before = SettingsText();
    Show(
        [&] {
            Turn();
            QTest::mouseClick(Page().RefreshBtn(), Qt::LeftButton);
        },
        vcl::mrCancel);
    EXPECT_EQ(OutlineText(), std::vector<std::string>{"Startup: Terminal"});
    EXPECT_EQ(m_state.Lists.Launch.Item(0), entry);
    EXPECT_EQ(SettingsText(), before);
}

class NoProgramManagerTest : public ConfigDlgFixture {};

TEST_F(NoProgramManagerTest, TheOutlineStaysEmptyWithoutAMessage)
{
    MakeDialog();
    EXPECT_EQ(m_dialog->Launcher()->LaunchOln()->topLevelItemCount(), 0);
    // Without an answer the service is started once and not tried again, and the user gets no
    // message box.
    ASSERT_EQ(m_host.Starts().size(), 1u) << "the service's program was started once";
    EXPECT_EQ(m_host.Starts()[0].argv.back(), "PROGMAN");
    EXPECT_TRUE(m_host.Boxes().empty());
}

// Whether the picture appears somewhere in the row: every opaque pixel of it at one offset.
bool RowShows(const QImage& view, const QRect& row, const QImage& picture)
{
    // A picture may stand out one pixel above and below its row. For a 14-pixel row at 0 to 13 and
    // a 16-pixel picture, top starts at -1, where -1 + 16 = 15 meets the limit 13 + 2, and 0 is
    // already too far: one height is tried at each horizontal position.
    for (int left = row.left(); left + picture.width() <= row.right() + 1; ++left)
        for (int top = row.top() - 1; top + picture.height() <= row.bottom() + 2; ++top) {
            bool all = true;
            for (int y = 0; y < picture.height() && all; ++y)
                for (int x = 0; x < picture.width() && all; ++x) {
                    const QRgb want = picture.pixel(x, y);
                    const QPoint at(left + x, top + y);
                    // Pixels that are not fully opaque are skipped, as the row's background shows
                    // through them. The bounds check comes first because the overhang can reach
                    // outside the image, and an opaque pixel there counts as a mismatch.
                    if (qAlpha(want) == 255)
                        all = view.rect().contains(at) && view.pixel(at) == want;
                }
            if (all)
                return true;
        }
    return false;
}

TEST(LaunchOutlinePictures, AnExpandedGroupShowsAnOpenFolderACollapsedOneAClosedFolder)
{
    LaunchOutline outline(nullptr);
    outline.resize(200, 120);
    outline.Fill({{"Main", {"Clock", "Write"}}, {"Games", {"Solitaire"}}});
    outline.show();
    // The outline has to be on screen before its rows are measured and grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outline));
    QTreeWidgetItem* main = outline.topLevelItem(0);
    QTreeWidgetItem* games = outline.topLevelItem(1);
    const QIcon folder = main->icon(0);
    // One icon carries both pictures: Qt's item views draw the On state for an expanded node and
    // Off for the others. Everything is converted to one format so that pixels compare directly.
    const QImage closed = folder.pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage open = folder.pixmap(16, 16, QIcon::Normal, QIcon::On).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_NE(closed, open) << "two pictures";
    EXPECT_EQ(closed.size(), QSize(16, 16));

    outline.expandItem(main);
    // A current or selected row could be drawn with a highlight that tints the icon, and the exact
    // pixel match would fail.
    outline.setCurrentItem(nullptr);
    const QImage view = outline.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    struct Case {
        const char* label;
        QTreeWidgetItem* group;
        bool expanded;
    };
    for (const Case& c : {Case{"expanded Main", main, true}, Case{"collapsed Games", games, false}}) {
        const QRect row = outline.visualItemRect(c.group);
        // Each row is searched for both pictures, so drawing the wrong folder fails twice: the
        // right one is missing and the other is found.
        EXPECT_EQ(RowShows(view, row, open), c.expanded) << c.label << ": the open folder";
        EXPECT_EQ(RowShows(view, row, closed), !c.expanded) << c.label << ": the closed folder";
    }
    // The 16-pixel folder is taller than the node, so the picture must not stretch the row.
    EXPECT_EQ(outline.visualItemRect(main).height(), 14) << "nodes stay 14 pixels high";
}

} // namespace
