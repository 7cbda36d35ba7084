/*
 * Runs the whole settings dialog on a simulated host and checks what its pages share: the page
 * notebook, the file pane that is set up anew for the active page, the buttons, and the way values
 * travel between the stored settings, the settings in memory and the controls. A test writes the
 * settings first, then calls MakeDialog, then Show with a function that acts on the open dialog
 * and the result that closes it. Intervals and directories change in memory at once, whereas the
 * General Setup values wait for OK. Several tests show the same dialog more than once, since it
 * keeps its last page and some control states between showings.
 */
#include "config/DirectoryListBox.h"
#include "config/FileListBox.h"
#include "config/FilePane.h"
#include "config/GeneralSetupPage.h"
#include "config/LauncherPage.h"
#include "config/RadioGroup.h"
#include "config/RecessedLabel.h"
#include "config/SoundsPage.h"
#include "config/TabbedNotebook.h"
#include "config/WallpaperPage.h"
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"
#include "hooklib/Kestrix.h"
#include "tests/config/ConfigDlgFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

using configtest::ConfigDlgFixture;
using testsupport::ToCrlf;

// The settings in m_state outlive a showing, so a test can read them after Show returns and can
// change them before the next one.
class TConfigDlgTest : public ConfigDlgFixture {
protected:
    void SetUp() override
    {
        ConfigDlgFixture::SetUp();
        // The content does not matter here, just the names. Their mixed case does: the file list
        // shows lower case, while paths and settings keep the spelling on disk.
        for (const char* file : {"CHIMES.WAV", "tada.wav", "ARCADE.BMP", "media/DING.WAV", "My Pictures/Leaves.bmp",
                                 "SSMYST.SCR", "MORVANE.HLP"})
            m_dir.Write(std::string("prefix/drive_c/WINDOWS/") + file, "x");
    }

    GeneralSetupPage& General() { return *m_dialog->GeneralSetup(); }
    FilePane& Pane() { return *m_dialog->Files(); }
    // Changing the index also runs the page switch that sets up the file pane, as a click on the
    // tab does.
    void Turn(DestPage page) { m_dialog->DestNbk()->SetPageIndex(int(page)); }

    // The help topics asked for: the context of each start of the help viewer.
    std::vector<std::string> HelpTopics() const
    {
        // Other programs started on the host are skipped. A start with the arguments winhelp, -n,
        // 1007 gives 1007; the size is tested first, so a shorter argument list is not read past
        // its end.
        std::vector<std::string> topics;
        for (const auto& start : m_host.Starts())
            if (start.argv.size() > 2 && start.argv[0].ends_with("winhelp") && start.argv[1] == "-n")
                topics.push_back(start.argv[2]);
        return topics;
    }
};

TEST_F(TConfigDlgTest, FirstShowingIsGeneralSetupAndLaterOnesTheLastPage)
{
    // The directory is stored in lower case on purpose of the later check, where it comes back as
    // My Pictures, the spelling on disk.
    WriteSettings("[WindowSettings]\nBMPDir=c:\\windows\\my pictures\nBMPTimer=12\n"
                  "[Desktop]\n0=C:\\WINDOWS\\ARCADE.BMP^1\n");
    MakeDialog();
    EXPECT_EQ(m_state.Lists.Wallpapers.Count(), 1);
    // A wallpaper row is the file name, a tab and the full path; the ^1 of the stored line is not
    // part of it.
    EXPECT_EQ(m_dialog->Wallpapers()->BMPLbx()->item(0)->text(), "ARCADE.BMP\tC:\\WINDOWS\\ARCADE.BMP");
    EXPECT_EQ(m_dialog->ClientWidth(), 569);
    EXPECT_EQ(m_dialog->ClientHeight(), 339);
    // Both buttons are forced on before the first showing, so that finding them off inside it
    // proves that the showing resets them.
    m_dialog->Launcher()->AddLnchBtn()->setEnabled(true);
    m_dialog->Wallpapers()->ActBMPBtn()->setEnabled(true);
    Show(
        [&] {
            EXPECT_EQ(m_dialog->ActivePage(), DestPage::GeneralSetup);
            EXPECT_EQ(QApplication::focusWidget(), m_dialog->OKBtn());
            EXPECT_EQ(m_dialog->SourceNbk()->currentIndex(), int(SourcePage::Page3));
            EXPECT_EQ(m_dialog->DestNbk()->TabText(m_dialog->DestNbk()->PageIndex()), "General Setup");
            EXPECT_FALSE(m_dialog->Launcher()->AddLnchBtn()->isEnabled());
            EXPECT_FALSE(m_dialog->Wallpapers()->ActBMPBtn()->isEnabled());
            // The last page is remembered even though this showing ends with Cancel.
            Turn(DestPage::Wallpaper);
        },
        vcl::mrCancel);

    // Opening again while Wallpaper was last active: the pane is on BMPDir with "*.bmp".
    m_state.Settings.SSDir = "C:\\WINDOWS\\MEDIA";
    Show(
        [&] {
            EXPECT_EQ(m_dialog->ActivePage(), DestPage::Wallpaper);
            EXPECT_EQ(Pane().DirLBx()->Directory(), "C:\\WINDOWS\\My Pictures");
            EXPECT_EQ(Pane().FileLBx()->Mask(), "*.bmp");
            // The item's text is in lower case, although the file is Leaves.bmp.
            EXPECT_EQ(Pane().FileLBx()->item(0)->text(), "leaves.bmp");
            EXPECT_EQ(Pane().TimerSpin()->value(), 12);
        },
        vcl::mrCancel);
}

TEST_F(TConfigDlgTest, EachPageSetsUpTheFilePaneFromItsRow)
{
    // The three intervals differ, 61, 11 and 16, so a value taken from another page's setting
    // cannot pass.
    WriteSettings("[WindowSettings]\nWaveDir=C:\\WINDOWS\\MEDIA\nSndTimer=61\nBMPDir=C:\\WINDOWS\nBMPTimer=11\n"
                  "SSDir=C:\\WINDOWS\nSSTimer=16\n");
    MakeDialog();
    // One page with all that the file pane must show while that page is active.
    struct Row {
        DestPage page;
        SourcePage source;
        const char* mask;
        const char* caption;
        const char* directory;
        int spin;
        const char* line1;
        const char* line2;
        // Whether the list of descriptions is in view, which is so for the screen savers alone
        // among these rows.
        bool descriptions;
        std::vector<QString> files;
    };
    const Row rows[] = {
        {DestPage::SystemSounds, SourcePage::Page2, "*.wav", "Select Wave File", "C:\\WINDOWS\\media", 61,
         "Seconds between", "wave change:", false, {"ding.wav"}},
        {DestPage::Wallpaper, SourcePage::Page2, "*.bmp", "Select BMP File", "C:\\WINDOWS", 11, "Minutes between",
         "wallpaper change:", false, {"arcade.bmp"}},
        {DestPage::ScreenSavers, SourcePage::Page2, "*.scr", "Screen Savers", "C:\\WINDOWS", 16, "Screen Saver",
         "Delay (Minutes):", true, {"ssmyst.scr"}},
    };
    Show(
        [&] {
            for (const Row& row : rows) {
                Turn(row.page);
                // Used just to name the page in a failure, since the checks are the same for the
                // three rows.
                const std::string name = SetupOf(row.page).caption;
                EXPECT_EQ(m_dialog->SourceNbk()->currentIndex(), int(row.source)) << name;
                EXPECT_EQ(Pane().FileLBx()->Mask(), row.mask) << name;
                EXPECT_EQ(Pane().FileListLbl()->text(), row.caption) << name;
                EXPECT_EQ(Pane().DirLBx()->Directory(), row.directory) << name;
                // The label above the list shows the directory in lower case, while the directory
                // itself keeps the spelling on disk.
                EXPECT_EQ(Pane().DirLbl()->text(), QString::fromStdString(row.directory).toLower()) << name;
                EXPECT_EQ(Pane().TimerSpin()->value(), row.spin) << name;
                EXPECT_EQ(Pane().SpinLbl1()->text(), row.line1) << name;
                EXPECT_EQ(Pane().SpinLbl2()->text(), row.line2) << name;
                // isVisible is false for a child of a hidden window, so this can be checked only
                // while the dialog is up.
                EXPECT_EQ(Pane().SSDescLbx()->isVisible(), row.descriptions) << name;
                std::vector<QString> files;
                for (int i = 0; i < Pane().FileLBx()->count(); ++i)
                    files.push_back(Pane().FileLBx()->item(i)->text());
                EXPECT_EQ(files, row.files) << name;
            }
            Turn(DestPage::Launcher);
            EXPECT_EQ(m_dialog->SourceNbk()->currentIndex(), int(SourcePage::Page1));

            // The user's change of directory goes to the active page's setting only.
            Turn(DestPage::Wallpaper);
            // From here the pane's directory differs from the one stored, and the active page,
            // Wallpaper, decides which setting takes it.
            Pane().DirLBx()->SetDirectory("C:\\WINDOWS\\MY PICTURES");
            EXPECT_EQ(m_state.Settings.BMPDir, "C:\\WINDOWS\\My Pictures");
            EXPECT_EQ(Pane().FileLBx()->FileNames(), std::vector<std::string>{"Leaves.bmp"});
            // Making a row current is enough to give the full path, joined from the directory and
            // the name as spelled on disk.
            Pane().FileLBx()->setCurrentRow(0);
            EXPECT_EQ(Pane().FileLBx()->FileName(), "C:\\WINDOWS\\My Pictures\\Leaves.bmp");
            // Stored as MEDIA, it now has the disk's spelling from its own page's setup. The
            // change made on the Wallpaper page has not reached it.
            EXPECT_EQ(m_state.Settings.WaveDir, "C:\\WINDOWS\\media");
            EXPECT_EQ(m_state.Settings.SSDir, "C:\\WINDOWS");
        },
        vcl::mrCancel);
    EXPECT_TRUE(m_host.Boxes().empty());
}

// The tabs stand in two rows, and the row with the selected tab is moved down next to the page. A
// tab's rectangle therefore changes with the selection and has to be asked for again after each
// switch.
TEST_F(TConfigDlgTest, TabsStandInRowsWithTheSelectedRowNextToThePage)
{
    MakeDialog();
    TabbedNotebook& notebook = *m_dialog->DestNbk();
    Show(
        [&] {
            // General Setup's row (the second) is the lower one.
            EXPECT_GT(notebook.TabRect(4).top(), notebook.TabRect(0).top());
            // Tabs 3 and 4 share a row, and the selected one, 4, starts two pixels higher.
            EXPECT_EQ(notebook.TabRect(3).top(), notebook.TabRect(4).top() + 2) << "the selected tab stands out";
            QTest::mouseClick(&notebook, Qt::LeftButton, {}, notebook.TabRect(1).center());
            EXPECT_EQ(m_dialog->ActivePage(), DestPage::SystemSounds);
            EXPECT_EQ(m_dialog->SourceNbk()->currentIndex(), int(SourcePage::Page2)) << "the click runs the page switch";
            EXPECT_GT(notebook.TabRect(0).top(), notebook.TabRect(3).top()) << "the first row came down";
            // The key is sent to the OK button, not to the notebook, so the dialog must turn pages
            // from a control outside it.
            QTest::keyClick(m_dialog->OKBtn(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(m_dialog->ActivePage(), DestPage::Wallpaper);
        },
        vcl::mrCancel);
}

// An interval goes from the spin into the settings in memory as soon as it changes, and Cancel
// does not take it back. The file is written at OK, so the edits of a cancelled showing are saved
// by the next OK.
TEST_F(TConfigDlgTest, IntervalEditsTakeEffectAtOnceAndReachTheFileAtOk)
{
    WriteSettings("[WindowSettings]\nSndTimer=60\n");
    MakeDialog();
    // Taken after MakeDialog, so the comparison after Cancel covers just the showing.
    const std::string before = SettingsText();
    Show(
        [&] {
            Turn(DestPage::SystemSounds);
            Pane().TimerSpin()->setValue(5);
            EXPECT_EQ(m_state.Settings.SndTimer, 5);
            Turn(DestPage::Wallpaper);
            // The spin takes up to 99999999; the 16-bit interval stops at 32767.
            Pane().TimerSpin()->setValue(99999999);
            // 32767 is the largest signed 16-bit number. The value is cut to it in the setting,
            // and the spin is set back to the same number, so the user sees what is kept.
            EXPECT_EQ(m_state.Settings.BMPTimer, 32767);
            EXPECT_EQ(Pane().TimerSpin()->value(), 32767);
            // Leaving the page must not undo the edits either, as the checks after Cancel show.
            Turn(DestPage::GeneralSetup);
        },
        vcl::mrCancel);
    EXPECT_EQ(m_state.Settings.SndTimer, 5) << "Cancel keeps the edited interval in memory";
    EXPECT_EQ(m_state.Settings.BMPTimer, 32767);
    EXPECT_EQ(SettingsText(), before);

    // Nothing is touched in this showing: what OK saves is what the cancelled one left in memory.
    Show([] {}, vcl::mrOk);
    const std::string saved = SettingsText();
    EXPECT_NE(saved.find("SndTimer=5\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("BMPTimer=32767\r\n"), std::string::npos) << saved;
}

TEST_F(TConfigDlgTest, AVanishedStoredDirectoryFallsBackToTheWindowsDirectory)
{
    // One directory is missing on a drive that exists, the other is on a drive that does not. Both
    // must fall back without a message.
    WriteSettings("[WindowSettings]\nBMPDir=C:\\GONE\nWaveDir=Q:\\NODRIVE\n");
    MakeDialog();
    Show(
        [&] {
            Turn(DestPage::Wallpaper);
            EXPECT_EQ(Pane().DirLBx()->Directory(), "C:\\WINDOWS");
            // The setting itself is replaced, not just the view, so the gone directory is not
            // tried again.
            EXPECT_EQ(m_state.Settings.BMPDir, "C:\\WINDOWS");
            EXPECT_EQ(Pane().FileLBx()->FileNames(), std::vector<std::string>{"ARCADE.BMP"});
        },
        vcl::mrCancel);
    // Also when the showing itself opens the page on the gone directory.
    m_state.Settings.BMPDir = "C:\\GONE\\AGAIN";
    // Wallpaper was the last page, so the showing opens on it with no call to Turn, and the
    // fallback has to work on that path as well.
    Show([&] { EXPECT_EQ(m_state.Settings.BMPDir, "C:\\WINDOWS"); }, vcl::mrCancel);
    Show([&] { Turn(DestPage::SystemSounds); }, vcl::mrCancel);
    EXPECT_EQ(m_state.Settings.WaveDir, "C:\\WINDOWS");
    EXPECT_TRUE(m_host.Boxes().empty());
}

// A button's number is one less than the stored colour: button 1 saves 2. The buttons keep what
// was pressed even over Cancel, so they can differ from the setting until Display is changed or OK
// stores them.
TEST_F(TConfigDlgTest, ColourButtonsKeepTheUsersChoiceOverACancel)
{
    MakeDialog();
    EXPECT_TRUE(General().ColorBtn(0)->isChecked()) << "the stored lime";
    Show([&] { QTest::mouseClick(General().ColorBtn(1), Qt::LeftButton); }, vcl::mrCancel);
    Show(
        [&] {
            EXPECT_TRUE(General().ColorBtn(1)->isChecked()) << "red is still down";
            EXPECT_FALSE(General().ColorBtn(0)->isChecked());
            // A change of Display puts the stored colour back.
            General().ClockCkBx()->setChecked(false);
            General().ClockCkBx()->setChecked(true);
            EXPECT_TRUE(General().ColorBtn(0)->isChecked());
            EXPECT_FALSE(General().ColorBtn(1)->isChecked());
            // The stored colour is down again after the change of Display, so red has to be
            // pressed anew for OK to take it.
            QTest::mouseClick(General().ColorBtn(1), Qt::LeftButton);
        },
        vcl::mrOk);
    EXPECT_EQ(m_state.Settings.ClockColor, 2);
    EXPECT_NE(SettingsText().find("ClockColor=2\r\n"), std::string::npos);

    // Pressing the button that is down raises it: all may be up, and OK then keeps the colour.
    Show([&] { QTest::mouseClick(General().ColorBtn(1), Qt::LeftButton); }, vcl::mrOk);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(General().ColorBtn(i)->isChecked()) << i;
    EXPECT_EQ(m_state.Settings.ClockColor, 2);
}

TEST_F(TConfigDlgTest, UntickingDisplayDisablesTheClockControlsAndShowsTheStoredColour)
{
    // Colour 3 belongs to button 2, counted from 0, which is why the loop expects i == 2 to be
    // down.
    WriteSettings("[WindowSettings]\nClockColor=3\n");
    MakeDialog();
    Show(
        [&] {
            // The box is ticked at the start, so this first click takes the tick away and the
            // second one below puts it back.
            General().ClockCkBx()->click();
            EXPECT_FALSE(General().SSLaunchCkBx()->isEnabled());
            EXPECT_FALSE(General().WallLaunchCkBx()->isEnabled());
            EXPECT_FALSE(General().ClockColorGrp()->isEnabled());
            for (int i = 0; i < 4; ++i) {
                EXPECT_FALSE(General().ColorBtn(i)->isEnabled()) << i;
                EXPECT_EQ(General().ColorBtn(i)->isChecked(), i == 2) << "aqua is down even when disabled";
            }
            General().ClockCkBx()->click();
            EXPECT_TRUE(General().SSLaunchCkBx()->isEnabled());
            EXPECT_TRUE(General().ColorBtn(0)->isEnabled());
        },
        vcl::mrCancel);
}

TEST_F(TConfigDlgTest, AStoredClockColourOutOfRangeShowsNoButtonAndIsKept)
{
    // The four buttons stand for 1 to 4, so 7 matches none of them, and 9 matches no corner in its
    // group.
    WriteSettings("[WindowSettings]\nClockColor=7\nHookType=9\n");
    MakeDialog();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(General().ColorBtn(i)->isChecked()) << i;
    // No choice is -1 and must not be stored: OK keeps the 9 instead.
    EXPECT_EQ(General().BringToTopGrp()->ItemIndex(), -1);
    Show([] {}, vcl::mrOk);
    EXPECT_EQ(m_state.Settings.ClockColor, 7);
    EXPECT_EQ(m_state.Settings.HookType, 9) << "no corner chosen keeps the stored one";
    // The two lines are searched for as one text, so this also fixes their order in the file.
    EXPECT_NE(SettingsText().find("ClockColor=7\r\nHookType=9\r\n"), std::string::npos);
}

// The launcher's buttons depend on the clock, so OK raises LaunchListChanged when Display has
// changed, and not for other General Setup values.
TEST_F(TConfigDlgTest, OkTakesTheGeneralSetupAndTheClockChangeMovesTheButtons)
{
    MakeDialog();
    Show([] {}, vcl::mrOk);
    EXPECT_FALSE(m_state.LaunchListChanged) << "nothing changed";

    Show([&] { General().ClockCkBx()->click(); }, vcl::mrOk);
    EXPECT_TRUE(m_state.LaunchListChanged);
    EXPECT_FALSE(m_state.Settings.ClockEnab);

    // Lowered by hand, so that the check after the next OK tells whether that OK raised it.
    m_state.LaunchListChanged = false;
    Show(
        [&] {
            General().BMPCkBx()->click();
            QTest::mouseClick(General().SelMethodGrp()->Item(1), Qt::LeftButton);
            QTest::mouseClick(General().BringToTopGrp()->Item(1), Qt::LeftButton);
        },
        vcl::mrOk);
    EXPECT_FALSE(m_state.LaunchListChanged);
    EXPECT_TRUE(m_state.Settings.BMPChange);
    // The items are counted from 0, so the second one stores 1, both here and for the hook type.
    EXPECT_EQ(m_state.Settings.MethodChng, 1);
    EXPECT_EQ(m_state.Settings.HookType, 1);
    EXPECT_EQ(General().SelMethodGrp()->Item(1)->text(), "Sequencial");

    // Cancel leaves the settings, and the next showing sets the boxes from them again.
    Show([&] { General().BMPCkBx()->click(); }, vcl::mrCancel);
    // It was on from the OK before; the click turned it off in the box alone, which the next
    // showing sets from the setting again.
    EXPECT_TRUE(m_state.Settings.BMPChange);
    Show([&] { EXPECT_TRUE(General().BMPCkBx()->isChecked()); }, vcl::mrCancel);
}

TEST_F(TConfigDlgTest, OkInstallsOrRemovesTheEndOfSoundHook)
{
    MakeDialog();
    // The hook lives outside the dialog and could be left over from another test, in which case
    // the first install would prove nothing.
    ASSERT_FALSE(ISSOUNDHOOKINSTALLED());
    Show([&] { General().SndCkBx()->click(); }, vcl::mrOk);
    EXPECT_TRUE(m_state.Settings.SndChange);
    EXPECT_TRUE(ISSOUNDHOOKINSTALLED());
    // OK with the box still ticked must leave the hook in, not toggle it.
    Show([] {}, vcl::mrOk);
    EXPECT_TRUE(ISSOUNDHOOKINSTALLED());
    Show([&] { General().SndCkBx()->click(); }, vcl::mrOk);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
    // The box is ticked and cancelled. The hook is out at the end, as it was at the start.
    Show([&] { General().SndCkBx()->click(); }, vcl::mrCancel);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED()) << "Cancel leaves the hook alone";
}

TEST_F(TConfigDlgTest, ARefusedWriteAtOkShowsTheErrorAndStopsTheSave)
{
    WriteSettings("[WindowSettings]\nSndTimer=60\n[LaunchBtns]\nLaunch(0)=" + ItemLine("Notepad") + "\n");
    MakeDialog();
    // A weak pointer watches the entry without keeping it alive, so it can tell at the end whether
    // something else still does.
    const std::weak_ptr<TGroupItem> entry = m_state.Lists.Launch.Item(0);
    const std::string before = SettingsText();
    // Read-only for everyone, set after MakeDialog has read the file, so the first write at OK is
    // refused.
    chmod(SettingsFile().c_str(), 0444);
    const int result = Show(
        [&] {
            General().BMPCkBx()->click();
            General().SndCkBx()->click();
            Turn(DestPage::SystemSounds);
            Pane().TimerSpin()->setValue(7);
        },
        vcl::mrOk);
    // The failed save does not change the result: the dialog still closes with OK.
    EXPECT_EQ(result, vcl::mrOk);
    // Must hold before the first box is read below, and it also shows that one refusal gives one
    // message, not one for each value.
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
    EXPECT_EQ(m_host.Boxes()[0].text, "Unable to write to Morvane.Ini");
    // Nothing was written, not even the interval, which had already been changed in memory.
    EXPECT_EQ(SettingsText(), before);
    EXPECT_FALSE(m_state.Settings.BMPChange) << "the save stopped before the General Setup values";
    // The box for it was ticked, so the hook is set later in OK than the point where the save
    // stopped.
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
    EXPECT_EQ(m_state.Lists.Launch.Count(), 1);
    // Once the list is empty, a copy held by the dialog would be the one thing keeping the entry
    // alive.
    m_state.Lists.Launch.Clear();
    EXPECT_TRUE(entry.expired()) << "the dialog let go of its snapshot of the lists";
}

TEST_F(TConfigDlgTest, WithoutWaveOutputTheSoundsPageSaysWhy)
{
    // There is an event to load, so the count of 0 below shows that loading was skipped and not
    // that there was nothing to find.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=tada.wav,Windows Start\r\n");
    for (const bool newer : {false, true}) {
        // Both flags have to be set before MakeDialog, as the sounds are loaded, or left out,
        // there.
        m_state.SoundAvailable = false;
        m_state.NewerWindows = newer;
        MakeDialog();
        EXPECT_EQ(m_state.Lists.Sounds.Count(), 0) << "nothing is loaded";
        Show(
            [&] {
                RecessedLabel* label = m_dialog->Sounds()->SysSndLbl();
                // Both passes have no wave output; NewerWindows decides just which reason the
                // label gives.
                EXPECT_EQ(label->text(), newer ? "Not Compatible with Win95" : "Sound Not Available");
                EXPECT_EQ(label->TextColor(), QColor(0xFF, 0, 0));
                EXPECT_FALSE(m_dialog->Sounds()->SysSndOln()->isEnabled());
                EXPECT_FALSE(m_dialog->Sounds()->AddWavBtn()->isEnabled());
                EXPECT_FALSE(m_dialog->Sounds()->RemoveWavBtn()->isEnabled());
                EXPECT_FALSE(General().SndCkBx()->isEnabled());
            },
            vcl::mrCancel);
    }
    // The counter-check with the same WIN.INI: one event and its wave are two rows. NewerWindows
    // is still true from the last pass, so it does not stop the loading by itself.
    m_state.SoundAvailable = true;
    MakeDialog();
    // Has to hold before the outline's first item and its child are used, which would otherwise be
    // null.
    ASSERT_EQ(m_state.Lists.Sounds.Count(), 2);
    EXPECT_EQ(m_dialog->Sounds()->SysSndOln()->topLevelItem(0)->text(0), "SystemStart");
    EXPECT_EQ(m_dialog->Sounds()->SysSndOln()->topLevelItem(0)->child(0)->text(0), "tada.wav");
}

TEST_F(TConfigDlgTest, HelpOpensThePagesTopicAndF1TheFocusedControls)
{
    MakeDialog();
    Show(
        [&] {
            // The order is that of the first five topics expected below, and System Sounds comes
            // last because the F1 part needs that page active.
            for (const DestPage page : {DestPage::GeneralSetup, DestPage::Launcher, DestPage::ScreenSavers,
                                        DestPage::Wallpaper, DestPage::SystemSounds}) {
                Turn(page);
                m_dialog->HelpBtn()->click();
            }
            // On the System Sounds page: the spin has its own topic, the OK button the page's.
            Pane().TimerSpin()->setFocus();
            QTest::keyClick(Pane().TimerSpin(), Qt::Key_F1);
            // The button has no topic of its own, so F1 goes on to the page's, which gives 1026 a
            // second time.
            m_dialog->OKBtn()->setFocus();
            QTest::keyClick(m_dialog->OKBtn(), Qt::Key_F1);
        },
        vcl::mrCancel);
    EXPECT_EQ(HelpTopics(), (std::vector<std::string>{"1007", "1011", "1016", "1031", "1026", "1021", "1026"}));
}

// Calls ShowModal itself instead of Show, because the key has to end the showing and not a result
// chosen by the test.
TEST_F(TConfigDlgTest, EscapeCancels)
{
    MakeDialog();
    TConfigDlg* dialog = m_dialog.get();
    // ShowModal does not return until the dialog closes, so the key press is queued beforehand and
    // runs in the dialog's own event loop. With the dialog as the timer's context, the function is
    // dropped if the dialog is gone.
    QTimer::singleShot(0, dialog, [dialog] {
        // A key press sent before the window is active might not be handled as one from the user
        // would be.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog->OKBtn(), Qt::Key_Escape);
        // Should Esc not end the showing, OK does, and the result tells.
        if (dialog->isVisible())
            dialog->OKBtn()->click();
    });
    EXPECT_EQ(dialog->ShowModal(), vcl::mrCancel);
}

} // namespace
