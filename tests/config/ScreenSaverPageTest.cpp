// The Screen Savers page with real saver files on the sim host: the current saver and the rows as
// loaded and saved, the description list of the file pane, the button table, Select, Test and
// Setup, and what a screen reader finds.
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/ScreenSaverPage.h"
#include "config/TabbedNotebook.h"
#include "controls/TLbxTabs.h"
#include "platform/win/BuiltinPrograms.h"
#include "platform/win/Profile.h"
#include "tests/config/ConfigDlgFixture.h"
#include "tests/support/FakeRunner.h"
#include "tests/support/SaverFile.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

using configtest::ConfigDlgFixture;
using testsupport::SaverFile;

// Drives the page through a real dialog, with mouse clicks where a user would click and direct
// handler calls where a disabled button would swallow the click. A test first writes the saver
// files, SYSTEM.INI and the settings, then calls MakeDialog, which reads them, and then passes
// Show a function to run while the dialog is up and the result to close it with. Results are read
// from the two lists, the settings text, SYSTEM.INI and the host's record of boxes and program
// starts. The description list offers the savers of a folder; the page's own list holds the chosen
// ones.
class ScreenSaverPageTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the files below go into the directory it provides.
        ConfigDlgFixture::SetUp();
        Put("WINDOWS/MARQUEE.SCR", SaverFile("SCRNSAVE : Marquee"));
        Put("WINDOWS/STARS.SCR", SaverFile("SCRNSAVE:Starfield Simulation"));
        // Three files that must stay out of the description list: this one has no NE header,
        // PLAIN.SCR has no SCRNSAVE prefix, and README.TXT has the prefix but not the extension.
        // That leaves Marquee and Starfield Simulation, in this order, as rows 0 and 1 of the
        // description list in the tests below.
        Put("WINDOWS/DOSPROG.SCR", "MZ" + std::string(100, '\0'));
        Put("WINDOWS/PLAIN.SCR", SaverFile("Plain Program"));
        Put("WINDOWS/README.TXT", SaverFile("SCRNSAVE : Not a saver by name"));
        SetSystemSaver("");
        WriteSettings("[WindowSettings]\nSSDir=C:\\WINDOWS\n");
    }

    void Put(const std::string& path, const std::string& bytes) { m_dir.Write("prefix/drive_c/" + path, bytes); }
    void SetSystemSaver(const std::string& path)
    {
        // Replaces the whole SYSTEM.INI, so nothing an earlier case selected is left over.
        Put("WINDOWS/SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=" + path + "\r\n");
    }
    std::string SystemSaver() const
    {
        char value[256];
        // The default "(none)" tells a missing key from one that is present but empty.
        win::GetPrivateProfileString("boot", "SCRNSAVE.EXE", "(none)", value, sizeof value, "system.ini");
        return value;
    }

    ScreenSaverPage& Page() { return *m_dialog->ScreenSavers(); }
    TLbxTabs& List() { return *Page().SSLbx(); }
    TLbxTabs& Descriptions() { return *Page().SSDescLbx(); }
    void Turn() { m_dialog->DestNbk()->SetPageIndex(int(DestPage::ScreenSavers)); }
    static std::vector<std::string> Rows(const QListWidget& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.count(); ++i)
            rows.push_back(list.item(i)->text().toStdString());
        return rows;
    }
    // The list must be visible and laid out, so call Turn first; the row must exist, as item()
    // gives null past the end. The rectangle is in viewport coordinates, which is why the click
    // goes to the viewport and not to the list.
    void ClickRow(QListWidget& list, int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    // Add, Remove, Test, Setup, Select.
    std::vector<bool> Enabled()
    {
        return {Page().AddSSBtn()->isEnabled(), Page().RemoveSSBtn()->isEnabled(), Page().SSTestBtn()->isEnabled(),
                Page().SSSetupBtn()->isEnabled(), Page().ActSSBtn()->isEnabled()};
    }
};

TEST_F(ScreenSaverPageTest, CreationShowsTheCurrentSaverByTheDescriptionInItsFile)
{
    struct Case {
        const char* systemSaver;
        const char* shown;
        std::vector<std::string> boxes;
    };
    // The last two cases both show nothing but differ in the box: PLAIN.SCR opens and has no
    // description, while GONE.SCR cannot be opened. An empty entry is not tried as a file, so it
    // brings no box.
    const Case cases[] = {
        {"C:\\WINDOWS\\MARQUEE.SCR", "Marquee", {}},
        {"c:\\windows\\stars.scr", "Starfield Simulation", {}},
        {"", "", {}},
        {"C:\\WINDOWS\\PLAIN.SCR", "", {}},
        {"C:\\WINDOWS\\GONE.SCR", "", {"Could not open C:\\WINDOWS\\GONE.SCR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemSaver);
        SetSystemSaver(c.systemSaver);
        m_host.ClearBoxes();
        // The saver is looked up at creation, so each case needs a new dialog, made after
        // SYSTEM.INI is written and the old boxes are cleared.
        m_dialog.reset();
        MakeDialog();
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(Page().SSEdt()->text().toStdString(), c.shown);
        EXPECT_TRUE(Page().SSEdt()->isReadOnly());
    }
}

TEST_F(ScreenSaverPageTest, RowsLoadUpToKey150WithTheirStoredDescriptionAndSaveRenumbered)
{
    // The keys are out of order on purpose. Key 2 is dropped because its file does not exist, key
    // 3 because it is empty, and 151 because it is past the last key read; 0, 4 and 150 remain and
    // are shown in the order of their keys. The stored descriptions differ from those in the
    // files, which shows which of the two is used.
    WriteSettings("[WindowSettings]\nSSDir=C:\\WINDOWS\nSSTimer=7\n[ScreenSaver]\n"
                  "4=Stars Stored^C:\\WINDOWS\\STARS.SCR\n0=My Marquee^C:\\WINDOWS\\MARQUEE.SCR\n"
                  "2=Gone^C:\\WINDOWS\\GONE.SCR\n3=\n150=Last^C:\\WINDOWS\\MARQUEE.SCR\n"
                  "151=Beyond^C:\\WINDOWS\\MARQUEE.SCR\n");
    MakeDialog();
    // A row is the description, a tab, a caret and the path; the settings store the same without
    // the tab.
    EXPECT_EQ(Rows(List()), (std::vector<std::string>{"My Marquee\t^C:\\WINDOWS\\MARQUEE.SCR",
                                                      "Stars Stored\t^C:\\WINDOWS\\STARS.SCR",
                                                      "Last\t^C:\\WINDOWS\\MARQUEE.SCR"}));
    EXPECT_TRUE(m_host.Boxes().empty()) << "a stored row's file is not read again";
    EXPECT_EQ(List().TabStopPixels().size(), 1u);
    EXPECT_EQ(Descriptions().TabStopPixels().size(), 1u);
    EXPECT_GT(List().TabStopPixels()[0], Descriptions().TabStopPixels()[0]);
    // Loading rows selects none of them, so there is nothing to add, remove, run or select.
    EXPECT_EQ(Enabled(), std::vector<bool>(5, false));

    Show([] {}, vcl::mrOk);
    // Saving closes the gaps: keys 0, 4 and 150 come back as 0, 1 and 2, and the entries that were
    // not loaded are gone from the file.
    EXPECT_TRUE(SettingsHold("[ScreenSaver]\n0=My Marquee^C:\\WINDOWS\\MARQUEE.SCR\n"
                             "1=Stars Stored^C:\\WINDOWS\\STARS.SCR\n2=Last^C:\\WINDOWS\\MARQUEE.SCR\n"))
        << SettingsText();
    EXPECT_TRUE(SettingsHold("SSTimer=7\n"));
    EXPECT_FALSE(SettingsHold("Beyond"));
    EXPECT_FALSE(SettingsHold("Gone"));
}

TEST_F(ScreenSaverPageTest, TheDescriptionListHoldsTheSaversOfTheFolderShown)
{
    Put("SAVERS/ONE.SCR", SaverFile("SCRNSAVE : One"));
    // Has the extension but not the prefix, so ONE.SCR is the folder's single row below.
    Put("SAVERS/TWO.SCR", SaverFile("Two"));
    MakeDialog();
    const std::vector<std::string> windows = {"Marquee\t^C:\\WINDOWS\\MARQUEE.SCR",
                                              "Starfield Simulation\t^C:\\WINDOWS\\STARS.SCR"};
    Show(
        [&] {
            EXPECT_EQ(Rows(Descriptions()), windows) << "filled from SSDir at showing";
            Turn();
            EXPECT_TRUE(Descriptions().isVisible());
            // The description list takes the exact place of the pane's file list while this page
            // is up.
            EXPECT_EQ(Descriptions().geometry(), m_dialog->Files()->FileLBx()->geometry());
            m_dialog->Files()->GoTo("C:\\SAVERS", "C:\\WINDOWS");
            EXPECT_EQ(Rows(Descriptions()), std::vector<std::string>{"One\t^C:\\SAVERS\\ONE.SCR"});
            // From here the pane works for the Wallpaper page, so the next GoTo must change
            // neither the description list nor the folder stored for savers. That is why SSDir
            // ends as C:\SAVERS although the pane was last in C:\WINDOWS.
            m_dialog->DestNbk()->SetPageIndex(int(DestPage::Wallpaper));
            EXPECT_FALSE(Descriptions().isVisible());
            m_dialog->Files()->GoTo("C:\\WINDOWS", "C:\\WINDOWS");
            EXPECT_EQ(Rows(Descriptions()), std::vector<std::string>{"One\t^C:\\SAVERS\\ONE.SCR"})
                << "another page's folder leaves the list alone";
        },
        vcl::mrOk);
    EXPECT_EQ(m_state.Settings.SSDir, "C:\\SAVERS");
    // Filling the list reads DOSPROG.SCR and PLAIN.SCR too; files without a description are passed
    // over without a box.
    EXPECT_TRUE(m_host.Boxes().empty());
}

TEST_F(ScreenSaverPageTest, AddRemoveAndTheButtonTable)
{
    MakeDialog();
    Show(
        [&] {
            Turn();
            EXPECT_EQ(Enabled(), std::vector<bool>(5, false));
            // A disabled button ignores the click, so the handler is also called directly to show
            // that it checks for a current row itself.
            QTest::mouseClick(Page().AddSSBtn(), Qt::LeftButton);
            Page().AddSSBtnClick();
            EXPECT_EQ(List().count(), 0) << "no current description, nothing added";

            // Row 1 is Starfield Simulation. The button, the double-click and the accepted drop
            // below each add it once, which makes the three equal rows expected further down.
            ClickRow(Descriptions(), 1);
            EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, false, false, false}));
            QTest::mouseClick(Page().AddSSBtn(), Qt::LeftButton);
            QTest::mouseDClick(Descriptions().viewport(), Qt::LeftButton, {},
                               Descriptions().visualItemRect(Descriptions().item(1)).center());
            EXPECT_TRUE(Page().SSLBxDragOver(&Descriptions()));
            EXPECT_FALSE(Page().SSLBxDragOver(m_dialog->Files()->FileLBx()));
            // A drop from the file list must add nothing, even when the handler is reached without
            // the drag-over check.
            Page().SSLBxDragDrop(m_dialog->Files()->FileLBx());
            Page().SSLBxDragDrop(&Descriptions());
            // Dragged over and dropped on the lists' viewports, from no list of the program.
            QMimeData data;
            for (QListWidget* list : {static_cast<QListWidget*>(&List()), static_cast<QListWidget*>(&Descriptions())}) {
                // An event made by hand has no source widget, so it stands for a drag from outside
                // the program. The description list accepts its entry but neither list accepts the
                // drop, and the row count checked afterwards shows that nothing was added.
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
                QCoreApplication::sendEvent(list->viewport(), &enter);
                EXPECT_EQ(enter.isAccepted(), list == &Descriptions()) << "only its own list shows a stranger's drag";
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
                QCoreApplication::sendEvent(list->viewport(), &drop);
                EXPECT_FALSE(drop.isAccepted());
            }
            const std::string stars = "Starfield Simulation\t^C:\\WINDOWS\\STARS.SCR";
            EXPECT_EQ(Rows(List()), std::vector<std::string>(3, stars))
                << "button, double-click and drop each add; no check for duplicates";

            ClickRow(Descriptions(), 0);
            QTest::mouseClick(Page().AddSSBtn(), Qt::LeftButton);
            // Marquee was added last and so is row 3. Choosing a row here switches Add off and the
            // other four on, the reverse of choosing a description.
            ClickRow(List(), 3);
            EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true, true}));
            EXPECT_EQ(Page().SaverFileName(), "C:\\WINDOWS\\MARQUEE.SCR");
            QTest::mouseClick(Page().RemoveSSBtn(), Qt::LeftButton);
            // After a removal no row counts as chosen: Test, Setup and Select go off while Remove
            // stays on. A row is therefore clicked again before the next removal.
            EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false, false, false}));
            ClickRow(List(), 0);
            QTest::mouseClick(Page().RemoveSSBtn(), Qt::LeftButton);
            EXPECT_EQ(Rows(List()), std::vector<std::string>(2, stars));
            // The page's list and the list in the state must agree after each edit, since both are
            // checked again after OK and after Cancel.
            EXPECT_EQ(m_state.Lists.Savers.Count(), 2);
        },
        vcl::mrOk);
    EXPECT_TRUE(SettingsHold("[ScreenSaver]\n0=Starfield Simulation^C:\\WINDOWS\\STARS.SCR\n"
                             "1=Starfield Simulation^C:\\WINDOWS\\STARS.SCR\n"))
        << SettingsText();

    // The second showing starts from the two rows saved by the first; its added row must vanish
    // from both the page and the state on Cancel.
    Show(
        [&] {
            Turn();
            ClickRow(Descriptions(), 0);
            QTest::mouseClick(Page().AddSSBtn(), Qt::LeftButton);
            EXPECT_EQ(List().count(), 3);
        },
        vcl::mrCancel);
    EXPECT_EQ(List().count(), 2) << "Cancel takes the row back";
    EXPECT_EQ(m_state.Lists.Savers.Count(), 2);
}

TEST_F(ScreenSaverPageTest, SelectMakesTheRowTheSystemsSaverAndNeedsARow)
{
    WriteSettings("[ScreenSaver]\n0=Marquee^C:\\WINDOWS\\MARQUEE.SCR\n1=Stars^C:\\WINDOWS\\STARS.SCR\n");
    SetSystemSaver("C:\\WINDOWS\\MARQUEE.SCR");
    MakeDialog();
    // Creating the dialog already hands the switch and the delay to the system. Those calls are
    // cleared here, and the dialog is closed with Cancel because OK would make them again; any
    // call left at the end would come from Select.
    m_host.ClearParameterCalls();
    Show(
        [&] {
            Turn();
            // Called directly because the button is disabled while no row is chosen. The box must
            // come and SYSTEM.INI must keep its old saver.
            Page().ActSSBtnClick();
            ASSERT_EQ(m_host.Boxes().size(), 1u);
            EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Information);
            EXPECT_EQ(m_host.Boxes()[0].text, "You haven't selected a Screen Saver yet!");
            EXPECT_EQ(SystemSaver(), "C:\\WINDOWS\\MARQUEE.SCR");

            ClickRow(List(), 1);
            QTest::mouseClick(Page().ActSSBtn(), Qt::LeftButton);
            // Rows count from 0, so the second one is stored as 1.
            EXPECT_EQ(m_state.Settings.LastSS, 1);
            // The text comes from the row, "Stars", and not from the file, whose own description
            // is "Starfield Simulation".
            EXPECT_EQ(Page().SSEdt()->text(), "Stars");
            EXPECT_EQ(SystemSaver(), "C:\\WINDOWS\\STARS.SCR");
        },
        vcl::mrCancel);
    EXPECT_EQ(SystemSaver(), "C:\\WINDOWS\\STARS.SCR") << "Cancel does not undo Select";
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "Select leaves the switch and the delay alone";
}

TEST_F(ScreenSaverPageTest, TestAndSetupRunTheSaverWithTheirSwitchOrSayWhatFailed)
{
    const auto tool = m_dir.Write("prefix/drive_c/BIN/TOOL.SCR", "#!/bin/sh\nexit 0\n");
    // The file has to be executable to count as a program that can be started.
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    WriteSettings("[ScreenSaver]\n0=Tool^C:\\BIN\\TOOL.SCR\n");
    MakeDialog();
    struct Case {
        const char* name;
        // A pointer to the accessor and not to the button, so the table can be built without
        // asking the page for its widgets.
        QPushButton* (ScreenSaverPage::*button)() const;
        bool refused;
        const char* argument;
        const char* message;
    };
    // The two messages differ: a refused Test names the switch /s, while a refused Setup names the
    // path without its /c.
    const Case cases[] = {
        {"Test", &ScreenSaverPage::SSTestBtn, false, "/s", nullptr},
        {"Setup", &ScreenSaverPage::SSSetupBtn, false, "/c", nullptr},
        {"Test refused", &ScreenSaverPage::SSTestBtn, true, nullptr, "Could not execute C:\\BIN\\TOOL.SCR /s"},
        {"Setup refused", &ScreenSaverPage::SSSetupBtn, true, nullptr, "Could not execute C:\\BIN\\TOOL.SCR"},
    };
    Show(
        [&] {
            Turn();
            ClickRow(List(), 0);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                m_host.RefuseStarts(c.refused);
                m_host.ClearBoxes();
                // The host's list of starts grows over the cases, so each case compares with the
                // count just before its click.
                const std::size_t starts = m_host.Starts().size();
                QTest::mouseClick((Page().*c.button)(), Qt::LeftButton);
                if (c.argument) {
                    // ASSERT leaves the function passed to Show at once, which keeps back() and
                    // the indexes below from reaching into an empty list.
                    ASSERT_EQ(m_host.Starts().size(), starts + 1);
                    const auto& argv = m_host.Starts().back().argv;
                    ASSERT_EQ(argv.size(), 2u);
                    // The row holds a DOS path, but the program is started by its path on the
                    // host's file system.
                    EXPECT_EQ(argv[0], tool.string());
                    EXPECT_EQ(argv[1], c.argument);
                    EXPECT_TRUE(m_host.Boxes().empty());
                } else {
                    ASSERT_EQ(m_host.Boxes().size(), 1u);
                    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Error);
                    EXPECT_EQ(m_host.Boxes()[0].text, c.message);
                }
            }
        },
        vcl::mrCancel);
    // A second showing of the same dialog, after one in which a row was chosen: the saver's name
    // must not carry over, or Test and Setup would be enabled with no row selected.
    m_host.RefuseStarts(false);
    Show(
        [&] {
            EXPECT_EQ(Page().SaverFileName(), "") << "emptied at each showing";
            EXPECT_FALSE(Page().SSTestBtn()->isEnabled()) << "with no saver to run";
            EXPECT_FALSE(Page().SSSetupBtn()->isEnabled());
        },
        vcl::mrCancel);
}

// Savers that only the Windows runner runs: Test and Setup say so when one cannot run, whether a
// module it imports is missing or it ends at once without a window; adding one prepares the runner.
TEST_F(ScreenSaverPageTest, TestAndSetupOfARunnerSaverThatCannotRunShowTheBox)
{
    const testsupport::FakeRunner runner(m_dir.Path() / "runner");
    // With the prefix already prepared, a click on Test or Setup adds one start, the saver's own,
    // as the count below expects.
    testsupport::FakeRunner::MarkPrepared(m_dir.Path() / "prefix");
    // WNSSAV2 is the import that cannot be found, so this saver fails before anything starts.
    // RUNS.SCR finds its imports and does start, so its failure can only be seen when it ends.
    Put("WINDOWS/NEEDS.SCR", SaverFile("SCRNSAVE : Needs", "NE", {"KERNEL", "WNSSAV2"}));
    Put("WINDOWS/RUNS.SCR", SaverFile("SCRNSAVE : Runs", "NE", {"KERNEL", "USER"}));
    WriteSettings("[ScreenSaver]\n0=Needs^C:\\WINDOWS\\NEEDS.SCR\n1=Runs^C:\\WINDOWS\\RUNS.SCR\n");
    MakeDialog();
    struct Case {
        const char* name;
        int row;
        QPushButton* (ScreenSaverPage::*button)() const;
        bool window; // the started saver has a window before it ends at once
        const char* message; // nullptr: no box
    };
    const Case cases[] = {
        {"Test, a module missing", 0, &ScreenSaverPage::SSTestBtn, false, "Could not execute C:\\WINDOWS\\NEEDS.SCR /s"},
        {"Setup, a module missing", 0, &ScreenSaverPage::SSSetupBtn, false, "Could not execute C:\\WINDOWS\\NEEDS.SCR"},
        {"Test, ends at once", 1, &ScreenSaverPage::SSTestBtn, false, "Could not execute C:\\WINDOWS\\RUNS.SCR /s"},
        {"Setup, ends at once", 1, &ScreenSaverPage::SSSetupBtn, false, "Could not execute C:\\WINDOWS\\RUNS.SCR"},
        {"Test, ends after its window", 1, &ScreenSaverPage::SSTestBtn, true, nullptr},
    };
    Show(
        [&] {
            Turn();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                ClickRow(List(), c.row);
                m_host.ClearBoxes();
                const std::size_t starts = m_host.Starts().size();
                QTest::mouseClick((Page().*c.button)(), Qt::LeftButton);
                if (c.row == 1) {
                    ASSERT_EQ(m_host.Starts().size(), starts + 1);
                    // The simulated host numbers its processes from 1000 in the order of their
                    // starts, so the count taken before the click gives the new one's number: with
                    // no earlier start it is 1000, with two it is 1002.
                    const int pid = 1000 + int(starts);
                    // The window must be there before the process ends, because having had one is
                    // what tells a saver that ran from one that failed.
                    if (c.window)
                        m_host.AddWindow({win::HWND(0x7000 + pid), win::HINSTANCE(pid), "Saver", false, "C:\\WINDOWS\\RUNS.SCR"});
                    EXPECT_TRUE(m_host.Boxes().empty()) << "told once the saver has ended";
                    m_host.Programs().EndProcess(pid);
                    // Lets the page handle the end of the process; the box, if one is due, is
                    // there only after this.
                    QCoreApplication::processEvents();
                } else {
                    EXPECT_EQ(m_host.Starts().size(), starts) << "nothing runs";
                }
                if (c.message) {
                    ASSERT_EQ(m_host.Boxes().size(), 1u);
                    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Error);
                    EXPECT_EQ(m_host.Boxes()[0].text, c.message);
                } else {
                    EXPECT_TRUE(m_host.Boxes().empty());
                }
            }
        },
        vcl::mrCancel);
}

TEST_F(ScreenSaverPageTest, AddingARunnerSaverPreparesTheRunner)
{
    const testsupport::FakeRunner runner(m_dir.Path() / "runner");
    Put("WINDOWS/OTHER.SCR", SaverFile("SCRNSAVE : Other", "NE", {"KERNEL"}));
    // The program's own saver file, copied into the folder the description list shows.
    Put("WINDOWS/LINES.SCR", testsupport::ReadFile(win::BuiltinPrograms::ProgramFolder() / "savers/LINES.SCR"));
    MakeDialog();
    // Counts the set-up runs among all starts so far by comparing the whole command line. It is a
    // running total, so it has to be called afresh after each step.
    const auto setUps = [&] {
        return std::count_if(m_host.Starts().begin(), m_host.Starts().end(), [&](const host::RecordedStart& start) {
            return start.argv == std::vector<std::string>{(runner.Program().parent_path() / "wineboot").string(), "--init"};
        });
    };
    struct Case {
        const char* description;
        long setUps; // after the row is added
    };
    // Our own saver needs no runner; the other one has the runner's prefix prepared at once.
    const Case cases[] = {{"Bouncing Lines", 0}, {"Other", 1}};
    Show(
        [&] {
            Turn();
            for (const Case& c : cases) {
                SCOPED_TRACE(c.description);
                const auto rows = Rows(Descriptions());
                // A row goes on with a tab and the path after its description, so the start is
                // compared. The search also keeps the test independent of the order in which the
                // folder is listed.
                const auto row = std::find_if(rows.begin(), rows.end(),
                                              [&](const std::string& r) { return r.starts_with(c.description); });
                ASSERT_NE(row, rows.end());
                ClickRow(Descriptions(), int(row - rows.begin()));
                QTest::mouseClick(Page().AddSSBtn(), Qt::LeftButton);
                EXPECT_EQ(setUps(), c.setUps);
            }
        },
        vcl::mrCancel);
}

TEST_F(ScreenSaverPageTest, AScreenReaderReadsEachSaverByItsDescription)
{
    WriteSettings("[WindowSettings]\nSSDir=C:\\WINDOWS\n[ScreenSaver]\n0=Marquee^C:\\WINDOWS\\MARQUEE.SCR\n");
    MakeDialog();
    Show(
        [&] {
            Turn();
            // Both lists have Marquee as their first row, one from the settings and one from the
            // folder. The name read out must leave off the tab, the caret and the path that the
            // row's text carries.
            for (QListWidget* list : {static_cast<QListWidget*>(&List()), static_cast<QListWidget*>(&Descriptions())}) {
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
                ASSERT_NE(face, nullptr);
                ASSERT_GE(face->childCount(), 1);
                EXPECT_EQ(face->child(0)->text(QAccessible::Name), "Marquee");
            }
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&List())->text(QAccessible::Name), "Screen Saver List");
            for (QPushButton* button : {Page().AddSSBtn(), Page().RemoveSSBtn(), Page().ActSSBtn(), Page().SSTestBtn(),
                                        Page().SSSetupBtn()}) {
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
                // The ampersand marks the shortcut letter in the button's text and must not be
                // read out.
                EXPECT_EQ(face->text(QAccessible::Name), button->text().remove('&'));
                EXPECT_FALSE(button->toolTip().isEmpty());
            }
        },
        vcl::mrCancel);
}

} // namespace
