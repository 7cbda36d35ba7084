// The dialog as a screen reader finds it through Qt's accessibility interfaces: the notebook's
// tabs, the names of its controls, the rows of its lists and outlines, and its keyboard.
#include "config/DirectoryListBox.h"
#include "config/DriveComboBox.h"
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/GeneralSetupPage.h"
#include "config/LaunchListBox.h"
#include "config/LaunchOutline.h"
#include "config/LauncherPage.h"
#include "config/PageTable.h"
#include "config/RadioGroup.h"
#include "config/ScreenSaverPage.h"
#include "config/TabbedNotebook.h"
#include "config/WallpaperPage.h"
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

namespace {

using configtest::ConfigDlgFixture;

// Checks what a screen reader or a keyboard user meets in the configuration dialog, by reading
// QAccessible interfaces and sending key events while it shows. Each test calls MakeDialog, then
// hands Show a lambda with its checks and a modal result. Showing gathers the visible accessible
// objects, NamedControls filters that walk by role, and Name gives an empty string for a null
// interface. Since hidden objects are skipped, a test first turns the notebook to the page whose
// controls it wants to meet.
QString Name(QAccessibleInterface* object) { return object ? object->text(QAccessible::Name) : QString(); }

// Every object below root that shows now, depth first.
void Showing(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found, int depth = 0)
{
    // A null root ends the loop at once, so callers may pass a failed query straight in. The depth
    // limit of 20 keeps a tree that loops back on itself from recursing without end.
    for (int i = 0; root && depth < 20 && i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // An invisible child is dropped together with everything below it, so the pages that are
        // not turned up contribute nothing.
        if (!child || child->state().invisible)
            continue;
        found.push_back(child);
        Showing(child, found, depth + 1);
    }
}

class DialogAccessibleTest : public ConfigDlgFixture {
protected:
    // The enum value is used directly as the page index, so the order of DestPage has to match the
    // order of the notebook's pages.
    void Turn(DestPage page) { m_dialog->DestNbk()->SetPageIndex(int(page)); }
    QAccessibleInterface* Notebook() { return QAccessible::queryAccessibleInterface(m_dialog->DestNbk()); }

    // The role and name of every control of a kind a screen reader names, that shows now.
    std::vector<std::pair<QAccessible::Role, std::string>> NamedControls()
    {
        std::vector<QAccessibleInterface*> shown;
        Showing(QAccessible::queryAccessibleInterface(m_dialog.get()), shown);
        std::vector<std::pair<QAccessible::Role, std::string>> controls;
        // Other roles, such as page tabs and plain push buttons, are left out. A control without a
        // name stays in with an empty string, which is how a missing label shows up in the
        // comparison. The result keeps tree order.
        for (QAccessibleInterface* object : shown)
            switch (object->role()) {
            case QAccessible::EditableText:
            case QAccessible::SpinBox:
            case QAccessible::List:
            case QAccessible::Tree:
            case QAccessible::CheckBox:
            case QAccessible::RadioButton:
                controls.emplace_back(object->role(), Name(object).toStdString());
                break;
            default:
                break;
            }
        return controls;
    }
};

TEST_F(DialogAccessibleTest, TheNotebookIsAListOfPageTabsAndPressingATabTurnsThePage)
{
    MakeDialog();
    Show(
        [&] {
            QAccessibleInterface* notebook = Notebook();
            ASSERT_NE(notebook, nullptr);
            EXPECT_EQ(notebook->role(), QAccessible::PageTabList);
            // With five pages there are six children: indexes 0 to 4 are the tabs, and index 5 is
            // the pane that holds the pages.
            ASSERT_EQ(notebook->childCount(), kPageCount + 1) << "the five tabs, then the pages";
            for (int i = 0; i < kPageCount; ++i) {
                QAccessibleInterface* tab = notebook->child(i);
                EXPECT_EQ(tab->role(), QAccessible::PageTab);
                EXPECT_EQ(Name(tab), SetupOf(DestPage(i)).caption);
                EXPECT_EQ(tab->parent(), notebook);
                EXPECT_EQ(notebook->indexOfChild(tab), i);
                EXPECT_EQ(tab, notebook->child(i)) << "a tab keeps its interface";
                // No page has been turned yet, so this also pins down that the dialog opens on
                // GeneralSetup.
                EXPECT_EQ(tab->state().selected, i == int(DestPage::GeneralSetup)) << i;
                // An accessible rect is in screen coordinates, so the tab's centre is mapped back
                // into the notebook before it is tested against the notebook's own rect.
                EXPECT_TRUE(m_dialog->DestNbk()->rect().contains(m_dialog->DestNbk()->mapFromGlobal(tab->rect().center())));
            }
            EXPECT_EQ(notebook->child(kPageCount)->role(), QAccessible::LayeredPane);

            QAccessibleInterface* wallpaper = notebook->child(int(DestPage::Wallpaper));
            ASSERT_NE(wallpaper->actionInterface(), nullptr);
            EXPECT_EQ(wallpaper->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            // The press has to do all that turning the page does: the checks below look at the
            // active page, the left notebook's page and the visible list, not just at the tab's
            // own state.
            wallpaper->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(m_dialog->ActivePage(), DestPage::Wallpaper);
            EXPECT_EQ(m_dialog->SourceNbk()->currentIndex(), int(SourcePage::Page2)) << "the page's own set-up ran";
            // The interface was fetched before the press, so its state must be read afresh on each
            // call.
            EXPECT_TRUE(wallpaper->state().selected);
            EXPECT_FALSE(notebook->child(int(DestPage::GeneralSetup))->state().selected);
            EXPECT_TRUE(m_dialog->Wallpapers()->BMPLbx()->isVisible());
        },
        vcl::mrCancel);
}

TEST_F(DialogAccessibleTest, EveryControlOfEveryPageHasTheNameOfItsLabelOrCaption)
{
    using R = QAccessible::Role;
    struct Page {
        DestPage page;
        std::vector<std::pair<R, std::string>> named;
    };
    // These lists are complete for the roles that NamedControls keeps: a control too many, one too
    // few or one with a wrong name fails its page. The order within a list does not matter.
    const Page pages[] = {
        {DestPage::Launcher,
         {{R::Tree, "Groups/Applications"}, {R::List, "Selected Applications for Launcher"}, {R::SpinBox, "Button Size:"}}},
        {DestPage::SystemSounds,
         {{R::List, "Select Wave File"}, {R::List, "Directories"}, {R::SpinBox, "Seconds between wave change:"},
          {R::Tree, "Selected System Sounds"}}},
        {DestPage::Wallpaper,
         {{R::List, "Select BMP File"}, {R::List, "Directories"}, {R::SpinBox, "Minutes between wallpaper change:"},
          {R::EditableText, "Current Wallpaper:"}, {R::List, "[X] Tiled File Name"}}},
        {DestPage::ScreenSavers,
         {{R::List, "Directories"}, {R::List, "Screen Savers"}, {R::SpinBox, "Screen Saver Delay (Minutes):"},
          {R::EditableText, "Current Screen Saver:"}, {R::List, "Screen Saver List"}}},
        {DestPage::GeneralSetup,
         {{R::CheckBox, "Display"}, {R::CheckBox, "Screen Saver Launcher"}, {R::CheckBox, "Wallpaper Launcher"},
          {R::CheckBox, "System Sounds"}, {R::CheckBox, "Wallpaper"}, {R::CheckBox, "Screen Savers"},
          {R::RadioButton, "Random"}, {R::RadioButton, "Sequencial"}, {R::RadioButton, "Mouse in Lower Right Corner"},
          {R::RadioButton, "Mouse in Lower Left Corner"}}},
    };
    MakeDialog();
    Show(
        [&] {
            for (const Page& page : pages) {
                Turn(page.page);
                const auto heard = NamedControls();
                // The clock's colour buttons read as check boxes; they are named by their captions too.
                std::vector<std::pair<R, std::string>> named;
                // The colour buttons are dropped by caption, not by role, so one that had lost its
                // name would remain as a check box with an empty name and fail the comparison.
                for (const auto& control : heard)
                    if (!QStringList{"Lime", "Red", "Aqua", "Yellow"}.contains(QString::fromStdString(control.second)))
                        named.push_back(control);
                // Sorting both sides frees the test from the order of the accessible tree, while
                // two controls with the same role and name still count as two.
                auto expected = page.named;
                std::sort(expected.begin(), expected.end());
                std::sort(named.begin(), named.end());
                EXPECT_EQ(named, expected) << SetupOf(page.page).caption;
            }
            // A group box inside another is named by its own caption, not by the outer one's.
            EXPECT_EQ(Name(QAccessible::queryAccessibleInterface(m_dialog->GeneralSetup()->SelMethodGrp())), "Method of Change");
            EXPECT_EQ(Name(QAccessible::queryAccessibleInterface(m_dialog->GeneralSetup()->ClockColorGrp())), "Color");
        },
        vcl::mrCancel);
}

TEST_F(DialogAccessibleTest, RowsOfTheListsAndOutlinesAreItemsWithTheirText)
{
    // The first string in a group's list is the group's own line; the item lines follow it. Groups
    // and settings have to be in place before MakeDialog, which reads both.
    ServeGroups({{"Accessories", {"Accessories", ItemLine("Notepad")}}});
    WriteSettings("[LaunchBtns]\nLaunch(0)=" + ItemLine("Clock") + "\n");
    MakeDialog();
    Show(
        [&] {
            Turn(DestPage::Launcher);
            const auto rows = [](QWidget* view, QAccessible::Role role) {
                std::vector<QAccessibleInterface*> shown;
                Showing(QAccessible::queryAccessibleInterface(view), shown);
                QStringList texts;
                for (QAccessibleInterface* row : shown)
                    if (row->role() == role)
                        texts << Name(row);
                return texts;
            };
            EXPECT_EQ(rows(m_dialog->Launcher()->LaunchLBx(), QAccessible::ListItem), QStringList{"Clock"});
            // A collapsed group must not offer its items, so Notepad is expected only after
            // expandAll.
            EXPECT_EQ(rows(m_dialog->Launcher()->LaunchOln(), QAccessible::TreeItem), QStringList{"Accessories"});
            m_dialog->Launcher()->LaunchOln()->expandAll();
            EXPECT_EQ(rows(m_dialog->Launcher()->LaunchOln(), QAccessible::TreeItem), (QStringList{"Accessories", "Notepad"}));
        },
        vcl::mrCancel);
}

TEST_F(DialogAccessibleTest, TabGoesThroughTheLeftPaneTheTabsAndThePageThenTheButtonsBelow)
{
    MakeDialog();
    Show(
        [&] {
            struct Case {
                DestPage page;
                std::vector<QWidget*> stops;
            };
            FilePane* pane = m_dialog->Files();
            LauncherPage* launcher = m_dialog->Launcher();
            // Stops are listed in Tab order and end with Help. The screen saver page has its
            // description list where the wallpaper page has the file list. The launcher's Add
            // button is no stop, because it is disabled while nothing is selected and Tab skips
            // disabled widgets.
            const Case cases[] = {
                {DestPage::Launcher,
                 {launcher->LaunchOln(), launcher->RefreshBtn(), m_dialog->DestNbk(), launcher->LaunchLBx(),
                  launcher->ButtonSizeSpn(), m_dialog->OKBtn(), m_dialog->CancelBtn(), m_dialog->HelpBtn()}},
                {DestPage::Wallpaper,
                 {pane->FileLBx(), pane->DirLBx(), pane->DrvCBx(), pane->TimerSpin(), m_dialog->DestNbk(),
                  m_dialog->Wallpapers()->BMPLbx(), m_dialog->OKBtn(),
                  m_dialog->CancelBtn(), m_dialog->HelpBtn()}},
                {DestPage::ScreenSavers,
                 {pane->SSDescLbx(), pane->DirLBx(), pane->DrvCBx(), pane->TimerSpin(), m_dialog->DestNbk(),
                  m_dialog->ScreenSavers()->SSLbx(), m_dialog->OKBtn(),
                  m_dialog->CancelBtn(), m_dialog->HelpBtn()}},
            };
            for (const Case& c : cases) {
                Turn(c.page);
                // Starting on the last stop makes the first Tab wrap round to the first one. As
                // many presses as there are stops must then end on Help again: for the launcher
                // page, eight presses go from Help to the outline and, with the eighth, back to
                // Help. This proves that the cycle closes without extra stops.
                c.stops.back()->setFocus();
                std::vector<QWidget*> visited;
                for (std::size_t i = 0; i < c.stops.size(); ++i) {
                    // Each key goes to the widget that has the focus now, so a wrong stop shows in
                    // the visited list instead of being corrected by the test.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    visited.push_back(QApplication::focusWidget());
                }
                EXPECT_EQ(visited, c.stops) << SetupOf(c.page).caption;
            }
        },
        vcl::mrCancel);
}

TEST_F(DialogAccessibleTest, SpaceClicksTheFocusedButtonAndEnterTheFocusedPushButton)
{
    MakeDialog();
    Show(
        [&] {
            Turn(DestPage::GeneralSetup);
            QPushButton* lime = m_dialog->GeneralSetup()->ColorBtn(0);
            // Another colour is chosen first, so that lime's checked state below comes from the
            // Space press and not from the colour the dialog opened with.
            m_dialog->GeneralSetup()->ColorBtn(1)->click();
            lime->setFocus();
            QTest::keyClick(lime, Qt::Key_Space);
            EXPECT_TRUE(lime->isChecked());
            // Help, focused, answers Enter with its own click (the help viewer starts), not OK's.
            const std::size_t starts = m_host.Starts().size();
            m_dialog->HelpBtn()->setFocus();
            QTest::keyClick(m_dialog->HelpBtn(), Qt::Key_Return);
            EXPECT_TRUE(m_dialog->isVisible()) << "Enter on Help pressed OK";
            // Compared with the earlier count, because making the dialog with no groups served
            // already starts a program.
            EXPECT_EQ(m_host.Starts().size(), starts + 1);
        },
        vcl::mrCancel);
}

// Enter on a control that is no command button presses the default button, OK, and leaves the
// control as it was; Escape there presses Cancel.
TEST_F(DialogAccessibleTest, EnterAndEscapeOnAnyOtherControlPressOkAndCancel)
{
    MakeDialog();
    // Kept as functions and called inside Show, because the dialog's controls are made at its
    // first showing. A colour button is a push button like Help, yet Enter on it must press OK.
    const std::vector<std::function<QAbstractButton*()>> controls{
        [&] { return m_dialog->GeneralSetup()->ClockCkBx(); }, [&] { return m_dialog->GeneralSetup()->ColorBtn(1); }};
    // Three keys on two controls give six showings of the same dialog, so it also has to work when
    // shown again after OK or Cancel.
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, vcl::mrOk}, std::pair{Qt::Key_Enter, vcl::mrOk},
                                      std::pair{Qt::Key_Escape, vcl::mrCancel}})
        for (const auto& control : controls)
            Show(
                [&] {
                    Turn(DestPage::GeneralSetup);
                    QAbstractButton* button = control();
                    const bool before = button->isChecked();
                    button->setFocus();
                    QTest::keyClick(button, key);
                    EXPECT_EQ(m_dialog->ModalResult(), result) << button->text().toStdString() << " " << key;
                    EXPECT_EQ(button->isChecked(), before) << button->text().toStdString() << " " << key;
                },
                result);
}

// A page change refills the focused file list: its first row carries the focus rectangle, as a
// list box's caret does, and no row is made current by it.
TEST_F(DialogAccessibleTest, TheFocusedFileListShowsItsFocusRectangleAfterAPageChange)
{
    // One file for each page's type, both in the directory that the two pages are set to, so that
    // each list has a single row and only the file type tells the pages apart.
    for (const char* file : {"CHORD.WAV", "FOREST.BMP"})
        m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
    WriteSettings("[WindowSettings]\nWaveDir=C:\\WINDOWS\nBMPDir=C:\\WINDOWS\n");
    MakeDialog();
    Show(
        [&] {
            FileListBox* files = m_dialog->Files()->FileLBx();
            Turn(DestPage::SystemSounds);
            files->setFocus();
            // Row 0 is made current on the sounds page, so a row number carried over the refill
            // would show below as 0 instead of -1.
            files->setCurrentRow(0);
            Turn(DestPage::Wallpaper);
            ASSERT_EQ(files->count(), 1);
            EXPECT_EQ(files->currentRow(), -1);
            const QImage shot = files->viewport()->grab().toImage();
            const QRect row = files->visualItemRect(files->item(0));
            const QColor base = files->palette().color(QPalette::Base);
            // Counts the pixels along the row's top edge that differ from the background. A dotted
            // line marks about half of them, so a third is enough: a row 120 pixels wide needs
            // more than 40. An unmarked row gives none.
            int marked = 0;
            for (int x = row.left(); x <= row.right(); ++x)
                marked += shot.pixelColor(x, row.top()) != base ? 1 : 0;
            EXPECT_GT(marked, row.width() / 3) << "no focus rectangle on the first row";
        },
        vcl::mrCancel);
}

} // namespace
