/*
 * Drives the launch bar on a simulated machine. Settings come from a written MORVANE.INI, while
 * time, mouse moves, foreign windows and message boxes go through m_host; results are read from
 * the bar, the shared m_state and the saved file. Settings must be written before the bar is made,
 * because its creation reads them into m_state. Menu commands arrive as WM_SYSCOMMAND messages,
 * and the timer handler is called directly instead of waiting for a tick. Two further fixtures
 * extend the plain one, adding the modal configuration dialog and the launch buttons.
 */
#include "config/GeneralSetupPage.h"
#include "config/RadioGroup.h"
#include "config/TConfigDlg.h"
#include "hooklib/Kestrix.h"
#include "launcher/TClockPanel.h"
#include "launcher/TLaunchButton.h"
#include "launcher/TLaunchFrm.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"
#include "tests/support/SimMachine.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Owns one bar at a time. The hook library's state is global to the process, so it is undone here
// and not by destroying the bar.
class TLaunchFrmTest : public testsupport::SimMachine {
protected:
    void TearDown() override
    {
        // The bar goes before the application handle that was created for it. A test that has
        // already reset m_bar passes through here unharmed, as resetting an empty pointer does
        // nothing.
        m_bar.reset();
        vcl::Application().DestroyHandle();
        // The hook library outlives each test: leave nothing installed for the next one.
        INSTALLMOUSEHOOK(0, 0, 0, 0);
        INSTALLSOUNDHOOK(0);
        SimMachine::TearDown();
    }

    // Replaces the whole settings file, with line ends turned into CR LF. Call it before MakeBar:
    // a bar that already exists has read its settings.
    void WriteSettings(const std::string& text)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
    }

    // Found without case, as the program names it "Morvane.Ini".
    std::filesystem::path SettingsFile() const
    {
        // The mapping has to yield a path even when the file is missing, because several tests
        // call exists() on the result.
        return *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\MORVANE.INI");
    }

    // Builds the new bar before the old one in m_bar is destroyed by the assignment, so two bars
    // overlap briefly. References from an earlier call are dangling once this returns.
    TLaunchFrm& MakeBar()
    {
        m_bar = std::make_unique<TLaunchFrm>(m_state);
        vcl::Application().CreateHandle(m_bar.get());
        return *m_bar;
    }

    // A window of another program, active, whose module is the given DOS path.
    void ActivateProgram(const std::string& module)
    {
        // The count of top-level windows is added so that a further window gets a fresh handle:
        // with two present the new one is 0x7002.
        const win::HWND hwnd = 0x7000 + win::HWND(m_host.Windows().TopLevelWindows().size());
        m_host.AddWindow({hwnd, 0x4242, "Other", false, module});
        m_host.SetActiveWindow(hwnd);
    }

    // FALSE asks for the menu as it stands instead of resetting it to the standard one. The items
    // are returned by value, so a test must call again to see a check mark change.
    std::vector<win::MenuItem> SystemMenu() { return win::GetMenuItems(win::GetSystemMenu(m_bar->Handle(), win::FALSE)); }

    std::unique_ptr<TLaunchFrm> m_bar;
};

// With no file the defaults apply: position 10, 10, a green clock in the lower byte order of
// COLORREF (0x00BBGGRR), not on top, and the three change features off.
TEST_F(TLaunchFrmTest, CreationWithoutASettingsFile)
{
    auto& bar = MakeBar();
    EXPECT_TRUE(m_state.FirstRun);
    EXPECT_EQ(bar.x(), 10);
    EXPECT_EQ(bar.y(), 10);
    // The stored 36 x 36 is narrower than the clock and the caption: the window is as wide as they
    // need, its height the stored one.
    EXPECT_EQ(bar.ClientHeight(), 36);
    EXPECT_GE(bar.ClientWidth(), bar.ClockPnl()->width());
    EXPECT_GE(bar.Frame().CaptionTextRect(bar.size()).width(),
              QFontMetrics(vcl::FormFramePainter::CaptionFont()).horizontalAdvance("Tessaly"));
    EXPECT_EQ(bar.ClockPnl()->TextColor(), win::COLORREF(0x0000FF00));
    EXPECT_FALSE(bar.ClockPnl()->isHidden());
    EXPECT_FALSE(m_host.StaysOnTop(&bar));
    // Sound is available on this machine, yet the hook stays out because its setting is off: both
    // conditions are needed, as the 3.95 test shows from the other side.
    EXPECT_FALSE(m_state.Settings.BMPChange || m_state.Settings.SSChange || m_state.Settings.SndChange);
    EXPECT_TRUE(m_state.SoundAvailable);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED()) << "SndChange is off";
    EXPECT_EQ(m_state.WindowsDir, "C:\\WINDOWS");
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "creation writes nothing";
    EXPECT_TRUE(bar.Timer1().isActive());
    // In milliseconds, so the handler that the other tests call by hand runs four times a second.
    EXPECT_EQ(bar.Timer1().interval(), 250);

    // The appended items follow the standard ones, in order, with their ids and flags.
    const auto items = SystemMenu();
    // Stops the test before the iterator arithmetic below, which would reach in front of the
    // vector if there were fewer than seven items.
    ASSERT_GE(items.size(), 7u);
    // Counted from the end, so the number of standard items in front does not matter.
    const std::vector<win::MenuItem> appended(items.end() - 7, items.end());
    const std::pair<win::UINT, std::string> expected[] = {
        {0, ""}, {101, "Configuration..."}, {104, "Always on &Top"}, {0, ""}, {105, "Help"}, {0, ""}, {103, "About..."}};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(appended[i].id, expected[i].first) << i;
        EXPECT_EQ(appended[i].text, expected[i].second) << i;
        // Separators are the expected entries with an empty text and id 0; the flag must be set
        // for exactly those.
        EXPECT_EQ(bool(appended[i].flags & win::MF_SEPARATOR), expected[i].second.empty()) << i;
    }
    EXPECT_FALSE(appended[2].flags & win::MF_CHECKED);

    // The corner hook is in place for the lower-right corner of the 640 x 480 screen.
    m_host.InjectMouseMove(635, 475);
    // The point 635, 475 is four pixels short of the last pixel, 639, 479, in both directions, so
    // the corner is an area and not a single point.
    EXPECT_TRUE(CHECKBRINGTOTOP());
}

// Each stored value differs from the default checked in the test above, so a setting that was not
// read would show. Left is the x of the position and Top the y: 200, 120.
TEST_F(TLaunchFrmTest, StoredStateAndAlwaysOnTop)
{
    WriteSettings("[WindowSettings]\nTop=120\nLeft=200\nAlwaysOnTop=1\nClockEnab=0\nHookType=1\n");
    auto& bar = MakeBar();
    EXPECT_FALSE(m_state.FirstRun);
    EXPECT_EQ(bar.pos(), QPoint(200, 120));
    EXPECT_TRUE(m_host.StaysOnTop(&bar));
    EXPECT_TRUE(bar.ClockPnl()->isHidden());
    // Always on Top has index 2 among the seven appended items, which is the fifth from the end (7
    // - 2 = 5).
    EXPECT_TRUE(SystemMenu()[SystemMenu().size() - 5].flags & win::MF_CHECKED);
    m_host.InjectMouseMove(5, 475);
    EXPECT_TRUE(CHECKBRINGTOTOP()) << "lower-left corner";
}

// Codes 1 to 4 select green, red, cyan and yellow, with red in the lowest byte. The neighbours 0
// and 5 lie outside the range and fall back to green.
TEST_F(TLaunchFrmTest, ClockColourRule)
{
    const std::pair<int, win::COLORREF> cases[] = {
        {1, 0x0000FF00}, {2, 0x000000FF}, {3, 0x00FFFF00}, {4, 0x0000FFFF}, {0, 0x0000FF00}, {5, 0x0000FF00}};
    for (const auto& [code, colour] : cases) {
        WriteSettings("[WindowSettings]\nClockColor=" + std::to_string(code) + "\n");
        auto& bar = MakeBar();
        EXPECT_EQ(bar.ClockPnl()->TextColor(), colour) << code;
        // Both go before the next round, so that each code is read by a bar created from scratch,
        // with its own application handle.
        m_bar.reset();
        vcl::Application().DestroyHandle();
    }
}

// One command has to move three things together: the host's stacking, the menu's check mark and
// the setting in m_state. The second dispatch of the same message must bring all three back.
TEST_F(TLaunchFrmTest, AlwaysOnTopToggledTwiceLeavesTheBarAsItWas)
{
    auto& bar = MakeBar();
    // Fetches the menu anew on each call, since a stored copy of the items would keep the old
    // flags.
    const auto checked = [this] { return bool(SystemMenu()[SystemMenu().size() - 5].flags & win::MF_CHECKED); };
    win::MSG msg{bar.Handle(), win::WM_SYSCOMMAND, TLaunchFrm::kAlwaysOnTopId, 0, 0, {}};
    win::DispatchMessage(&msg);
    EXPECT_TRUE(m_host.StaysOnTop(&bar));
    EXPECT_TRUE(checked());
    EXPECT_TRUE(m_state.Settings.AlwaysOnTop);
    win::DispatchMessage(&msg);
    EXPECT_FALSE(m_host.StaysOnTop(&bar));
    EXPECT_FALSE(checked());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "nothing is written until the bar closes";
}

// Runs the modal dialog from inside a test. The bar must exist and have been given the dialog
// through SetConfigDlg before Configure is called.
class ConfigurationTest : public TLaunchFrmTest {
protected:
    // Opens the dialog through the system menu; while it is up, `during` runs and then the
    // button with the given result is pressed.
    void Configure(TConfigDlg& dialog, int result, std::function<void()> during)
    {
        // Queued before the dialog opens, because dispatching the command does not return while
        // the dialog is up. The dialog's own event loop then fires the timer, runs the steps and
        // presses the button, which ends the dialog. Without that click the test would hang. The
        // closure copies `during` and refers to the dialog, which the caller keeps alive.
        QTimer::singleShot(0, [&dialog, result, during] {
            during();
            (result == vcl::mrOk ? dialog.OKBtn() : dialog.CancelBtn())->click();
        });
        win::MSG msg{m_bar->Handle(), win::WM_SYSCOMMAND, TLaunchFrm::kConfigurationId, 0, 0, {}};
        win::DispatchMessage(&msg);
    }
};

// Changes a colour and the corner in the dialog, then cancels. The clock colour, the hook and the
// disk must all be as they were before.
TEST_F(ConfigurationTest, CancelSavesNothingAndTouchesNeitherClockNorHook)
{
    auto& bar = MakeBar();
    TConfigDlg dialog(m_state);
    bar.SetConfigDlg(&dialog);
    bool timerStopped = false;
    Configure(dialog, vcl::mrCancel, [&] {
        // Has to be sampled while the dialog is up: by the time Configure returns the timer is
        // running again.
        timerStopped = !bar.Timer1().isActive();
        dialog.GeneralSetup()->ColorBtn(1)->click(); // red
        dialog.GeneralSetup()->BringToTopGrp()->SetItemIndex(1);
        m_host.InjectMouseMove(635, 475); // a corner visit while the dialog is open
    });
    EXPECT_TRUE(timerStopped);
    EXPECT_TRUE(bar.Timer1().isActive());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(bar.ClockPnl()->TextColor(), win::COLORREF(0x0000FF00));
    EXPECT_TRUE(CHECKBRINGTOTOP()) << "the hook was not installed again, which would clear the visit";
}

// Two rounds on one dialog. The first alters the colour alone and must keep the hook with its
// recorded visit; the second alters the corner and must install the hook anew.
TEST_F(ConfigurationTest, OkSavesAppliesTheClockAndReinstallsTheHookOnlyWhenTheCornerChanged)
{
    auto& bar = MakeBar();
    TConfigDlg dialog(m_state);
    bar.SetConfigDlg(&dialog);
    Configure(dialog, vcl::mrOk, [&] {
        dialog.GeneralSetup()->ColorBtn(1)->click(); // red
        m_host.InjectMouseMove(635, 475);
    });
    EXPECT_TRUE(std::filesystem::exists(SettingsFile())) << "the bar state is saved";
    EXPECT_EQ(bar.ClockPnl()->TextColor(), win::COLORREF(0x000000FF));
    EXPECT_TRUE(CHECKBRINGTOTOP()) << "same corner: the hook stays as it was";

    // The mouse visits the old, lower-right corner while the hook still watches it. Pressing OK
    // then installs the hook for the lower-left corner, and that visit must be gone.
    Configure(dialog, vcl::mrOk, [&] {
        dialog.GeneralSetup()->BringToTopGrp()->SetItemIndex(1);
        dialog.GeneralSetup()->ClockCkBx()->setChecked(false);
        m_host.InjectMouseMove(635, 475);
    });
    EXPECT_FALSE(CHECKBRINGTOTOP()) << "the new install cleared the earlier visit";
    EXPECT_TRUE(bar.ClockPnl()->isHidden());
    // Three pixels from the left edge and three from the last row, 479, so it lies in the corner
    // just chosen.
    m_host.InjectMouseMove(3, 477);
    EXPECT_TRUE(CHECKBRINGTOTOP()) << "now the lower-left corner";
    EXPECT_TRUE(bar.Timer1().isActive());
}

// Covers a close that can write and one that cannot. The stored keys differ from the defaults, so
// losing one of them in the save would be seen.
TEST_F(TLaunchFrmTest, ClosingSavesTheBarStateTwice)
{
    WriteSettings("[WindowSettings]\nTop=50\nLeft=60\nLastBMP=3\nLastSS=4\nSndTimer=99\n");
    auto& bar = MakeBar();
    bar.close();
    const std::string saved = testsupport::ReadFile(SettingsFile());
    // Existing keys keep their place and the missing ones are appended. Height and Width are saved
    // as the stored 36 x 36, although the window itself is wider to fit clock and caption. Keys
    // such as SndTimer come through unchanged.
    EXPECT_EQ(saved, testsupport::ToCrlf("[WindowSettings]\nTop=50\nLeft=60\nLastBMP=3\nLastSS=4\nSndTimer=99\n"
                                         "Height=36\nWidth=36\nAlwaysOnTop=0\n"));

    // With the file read-only both saves are refused; the close reports it once.
    auto& second = MakeBar();
    // The position now differs from the stored one, so this bar has something to save that the
    // file does not hold yet.
    second.Move(70, 80);
    chmod(SettingsFile().c_str(), 0444);
    second.close();
    // Asserted before the loop, which would otherwise pass without checking anything if no box had
    // appeared.
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    for (const auto& box : m_host.Boxes()) {
        EXPECT_EQ(box.kind, host::BoxKind::AppError);
        EXPECT_EQ(box.text, "Unable to write to Morvane.Ini");
    }
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
}

// SndChange=1 asks for sound both times; the version alone decides. On 3.95 sound counts as
// unavailable and no hook is installed, on 3.10 the same file installs it. TearDown removes the
// hook left here.
TEST_F(TLaunchFrmTest, Version395SwitchesSoundOff)
{
    WriteSettings("[WindowSettings]\nSndChange=1\n");
    m_host.SetVersion(3, 95);
    MakeBar();
    EXPECT_TRUE(m_state.NewerWindows);
    EXPECT_FALSE(m_state.SoundAvailable);
    EXPECT_FALSE(ISSOUNDHOOKINSTALLED());
    // The version is looked at when a bar is created, so the old bar is dropped and another made
    // after the change. m_state is carried over, and its SoundAvailable has to be worked out
    // again.
    m_bar.reset();
    m_host.SetVersion(3, 10);
    MakeBar();
    EXPECT_TRUE(m_state.SoundAvailable);
    EXPECT_TRUE(ISSOUNDHOOKINSTALLED());
}

// The saver is recognised by the module of the active window: the .SCR hides the bar and sets
// SaverHasRun, the .EXE brings the bar back and leaves the flag alone.
TEST_F(TLaunchFrmTest, AlwaysOnTopTheBarHidesWhileASaverRuns)
{
    WriteSettings("[WindowSettings]\nAlwaysOnTop=1\n");
    auto& bar = MakeBar();
    // A widget that was never shown counts as hidden, so without this the isHidden checks would
    // say nothing.
    bar.show();
    for (const auto& [module, running] : {std::pair{"C:\\WINDOWS\\SSMYST.SCR", true}, std::pair{"C:\\WINDOWS\\NOTEPAD.EXE", false}}) {
        ActivateProgram(module);
        bar.Timer1Timer();
        EXPECT_EQ(bar.isHidden(), running) << module;
        EXPECT_EQ(m_state.SaverHasRun, running) << module;
        // The flag is not cleared by the timer in this test, so it is reset by hand. Otherwise the
        // second round would still see the true of the first.
        m_state.SaverHasRun = false;
    }
    // Handle 0 means that no window is active, which must not be taken for a running saver.
    m_host.SetActiveWindow(0);
    bar.Timer1Timer();
    EXPECT_TRUE(bar.isVisible());
}

// The same saver as above, but with default settings: a bar that is not on top cannot cover the
// saver and stays shown.
TEST_F(TLaunchFrmTest, NotAlwaysOnTopTheTimerNeverHidesTheBar)
{
    auto& bar = MakeBar();
    bar.show();
    ActivateProgram("C:\\WINDOWS\\SSMYST.SCR");
    bar.Timer1Timer();
    EXPECT_TRUE(bar.isVisible());
}

// The hook only records the visit to the corner. The bar acts on it at its next timer tick, which
// is why the handler is called after the mouse move.
TEST_F(TLaunchFrmTest, BringToTopRestoresAnIconicBar)
{
    auto& bar = MakeBar();
    bar.show();
    bar.showMinimized();
    m_host.InjectMouseMove(639, 479);
    bar.Timer1Timer();
    EXPECT_FALSE(bar.isMinimized());
}

// The clock has twelve hours and pads its text with one blank: 13:07 gives "1:07 ", and 0:05 gives
// "12:05 " rather than "0:05 ".
TEST_F(TLaunchFrmTest, ClockText)
{
    auto& bar = MakeBar();
    m_host.SetTime(13, 7);
    bar.Timer1Timer();
    EXPECT_STREQ(bar.ClockPnl()->Text(), "1:07 ");
    m_host.SetTime(0, 5);
    bar.Timer1Timer();
    EXPECT_STREQ(bar.ClockPnl()->Text(), "12:05 ");

    // Set straight in the state, without the dialog, so the handler must look at the setting on
    // each tick. At 9:41 the text stays that of 0:05.
    m_state.Settings.ClockEnab = false;
    m_host.SetTime(9, 41);
    bar.Timer1Timer();
    EXPECT_STREQ(bar.ClockPnl()->Text(), "12:05 ") << "a hidden clock is not updated";
}

} // namespace

namespace {

// The bar with the dialog whose launch list it builds its buttons from.
class LaunchButtonsTest : public TLaunchFrmTest {
protected:
    void SetUp() override
    {
        TLaunchFrmTest::SetUp();
        // A stub that lets the icon file named in the entries exist.
        m_dir.Write("prefix/drive_c/WINDOWS/CLOCK.EXE", "MZ");
        // A real script that ends at once, so that a click can start something. The DOS path
        // C:\BIN\TOOL leads to it.
        const auto tool = m_dir.Write("prefix/drive_c/BIN/TOOL", "#!/bin/sh\nexit 0\n");
        // Starting the script needs the execute permission, which a freshly written file does not
        // have.
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        m_tool = tool;
    }

    // Bar and dialog for stored entries with these command lines (icon file CLOCK.EXE each).
    TLaunchFrm& Open(const std::vector<std::string>& commandLines, const std::string& extra = "")
    {
        std::string text = "[LaunchBtns]\n";
        // Builds one line per entry, the title and the command line in quotes. The first reads
        // Launch(0)="Entry 0","C:\BIN\TOOL",C:\WINDOWS,C:\WINDOWS\CLOCK.EXE,0,0,0,0,0.
        for (std::size_t i = 0; i < commandLines.size(); ++i)
            text += "Launch(" + std::to_string(i) + ")=\"Entry " + std::to_string(i) + "\",\"" + commandLines[i] +
                    "\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,0,0,0,0,0\n";
        // The section header is written even when `extra` is empty; `extra` must bring its own
        // line end, as in "ClockEnab=0\n".
        WriteSettings(text + "[WindowSettings]\n" + extra);
        auto& bar = MakeBar();
        // Made after the bar, whose creation has filled m_state from the file, and attached before
        // the bar is shown.
        m_dialog = std::make_unique<TConfigDlg>(m_state);
        bar.SetConfigDlg(m_dialog.get());
        bar.show();
        return bar;
    }

    // The bar keeps a plain pointer to the dialog, so it is detached first, then the bar is
    // destroyed, then the dialog. Tests that open several bars repeat the same steps at the end of
    // each round.
    void TearDown() override
    {
        if (m_bar)
            m_bar->SetConfigDlg(nullptr);
        m_bar.reset();
        m_dialog.reset();
        TLaunchFrmTest::TearDown();
    }

    std::filesystem::path m_tool;
    // Owned here and not by the bar, so it must outlive the bar's pointer to it.
    std::unique_ptr<TConfigDlg> m_dialog;
};

// Buttons are 38 wide and follow each other without a gap. With the clock they begin at 39, one
// pixel inside its width of 40, and end at 39 + 3 * 38 = 153. Without it they begin at 0 and end
// at 114.
TEST_F(LaunchButtonsTest, LayoutWithAndWithoutTheClock)
{
    struct Case {
        bool clock;
        std::vector<int> lefts;
        int width;
    };
    for (const Case& c : {Case{true, {39, 77, 115}, 153}, Case{false, {0, 38, 76}, 114}}) {
        auto& bar = Open({"C:\\BIN\\TOOL", "C:\\BIN\\TOOL", "C:\\BIN\\TOOL"}, c.clock ? "" : "ClockEnab=0\n");
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(bar.LaunchButton(i), nullptr);
            EXPECT_EQ(bar.LaunchButton(i)->geometry(), QRect(c.lefts[std::size_t(i)], 0, 38, 38)) << i;
            EXPECT_TRUE(bar.LaunchButton(i)->isVisible());
            EXPECT_EQ(bar.LaunchButton(i)->toolTip(), QString("Entry %1").arg(i));
            EXPECT_EQ(bar.LaunchButton(i)->focusPolicy(), Qt::NoFocus);
        }
        EXPECT_EQ(bar.ClientWidth(), c.width);
        EXPECT_EQ(bar.ClientHeight(), 38);
        EXPECT_EQ(bar.ClockPnl()->geometry(), QRect(0, 0, 40, 38)) << "as high as the client area, not the stored 36";
        // Past the last entry there is no button, and the accessor answers with null.
        EXPECT_EQ(bar.LaunchButton(3), nullptr);
        m_bar->SetConfigDlg(nullptr);
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
    }
}

// The buttons are hidden and not destroyed, so the accessor still returns them. The width stays at
// 39 + 76 = 115 although nothing fills it.
TEST_F(LaunchButtonsTest, AnEmptiedListHidesTheButtonsAndKeepsTheWidth)
{
    auto& bar = Open({"C:\\BIN\\TOOL", "C:\\BIN\\TOOL"});
    ASSERT_EQ(bar.ClientWidth(), 39 + 2 * 38);
    m_dialog->ReleaseLaunchEntries();
    // Tells the rebuild that the list is a different one, which makes it hide the old buttons
    // first.
    m_state.LaunchListChanged = true;
    bar.BuildLaunchButtons();
    EXPECT_FALSE(bar.LaunchButton(0)->isVisible());
    EXPECT_FALSE(bar.LaunchButton(1)->isVisible());
    EXPECT_EQ(bar.ClientWidth(), 39 + 2 * 38);
}

// The command line is split at single blanks and only the second word is passed on. Two blanks
// make that word empty, so no argument is given. A leading blank makes the first word empty, so
// the start fails with a message that names no program.
TEST_F(LaunchButtonsTest, ClickStartsTheProgramWithTheSecondWordOnly)
{
    struct Case {
        std::string commandLine;
        std::vector<std::string> argv; // empty: the start fails with the message
        std::string message;
    };
    const Case cases[] = {
        {"C:\\BIN\\TOOL one two", {"TOOL", "one"}, ""},
        {"C:\\BIN\\TOOL  one", {"TOOL"}, ""},
        {" C:\\BIN\\TOOL", {}, "Could not execute "},
        {"C:\\BIN\\GONE one", {}, "Could not execute C:\\BIN\\GONE"},
    };
    for (const Case& c : cases) {
        auto& bar = Open({c.commandLine});
        m_host.ClearBoxes();
        // The host's record of starts grows over the rounds, so each round compares with the count
        // before its click.
        const std::size_t starts = m_host.Starts().size();
        bar.LaunchButton(0)->click();
        if (c.argv.empty()) {
            EXPECT_EQ(m_host.Starts().size(), starts) << c.commandLine;
            ASSERT_EQ(m_host.Boxes().size(), 1u) << c.commandLine;
            EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Error);
            EXPECT_EQ(m_host.Boxes()[0].caption, "Error");
            EXPECT_EQ(m_host.Boxes()[0].text, c.message);
        } else {
            ASSERT_EQ(m_host.Starts().size(), starts + 1) << c.commandLine;
            const auto& argv = m_host.Starts().back().argv;
            ASSERT_EQ(argv.size(), c.argv.size()) << c.commandLine;
            // Only the file name is compared, because the program is started by its host path,
            // which lies in the test's own directory.
            EXPECT_EQ(std::filesystem::path(argv[0]).filename(), c.argv[0]);
            for (std::size_t i = 1; i < argv.size(); ++i)
                EXPECT_EQ(argv[i], c.argv[i]) << c.commandLine;
            EXPECT_TRUE(m_host.Boxes().empty());
        }
        m_bar->SetConfigDlg(nullptr);
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
    }
}

// The pixels of `colour` in the rectangle of the image.
int CountColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside the rectangle, hence <= in both
    // loops. Only exact matches count, so blended edge pixels of a glyph are left out.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// Compares ink instead of pixels by position: a caption drawn in full has as many pixels of the
// pure text colour as the same text drawn alone, wherever it is placed.
TEST_F(LaunchButtonsTest, TheCaptionIsDrawnInFullWheneverTheSpaceBetweenTheBoxesHoldsIt)
{
    const QFont font = vcl::FormFramePainter::CaptionFont();
    const int textWidth = QFontMetrics(font).horizontalAdvance("Tessaly");
    // The caption written alone, uncut: its ink counted in black on white.
    QImage alone(textWidth + 40, 30, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(alone.rect(), Qt::AlignCenter | Qt::TextSingleLine, "Tessaly");
    }
    const int fullInk = CountColour(alone, alone.rect(), Qt::black);
    // With no ink in the reference the comparisons below would prove nothing.
    ASSERT_GT(fullInk, 0);

    // More buttons make the bar wider, 115 for two and 153 for three, which changes the space for
    // the caption. Which branch a width takes depends on the font's measure at run time.
    for (int buttons = 1; buttons <= 3; ++buttons) {
        auto& bar = Open(std::vector<std::string>(std::size_t(buttons), "C:\\BIN\\TOOL"));
        bar.activateWindow();
        // The colour counted below is that of an active caption, so the window has to be active
        // before it is grabbed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
        const QRect space = bar.Frame().CaptionTextRect(bar.size());
        const QImage drawn = bar.grab().toImage();
        const int ink = CountColour(drawn, space, vcl::FrameColors::FromSystem().captionText);
        if (textWidth <= space.width()) {
            EXPECT_EQ(ink, fullInk) << buttons << " buttons: " << textWidth << " pixels of text in " << space.width();
        } else {
            // Too narrow: cut at the right, its start kept at the left.
            EXPECT_LT(ink, fullInk) << buttons << " buttons";
            // A strip four pixels wide at the left edge must hold some ink. Centred text cut on
            // both sides could pass the check above too, but the start of the name would be lost.
            EXPECT_GT(CountColour(drawn, QRect(space.topLeft(), QSize(4, space.height())),
                                  vcl::FrameColors::FromSystem().captionText), 0)
                << buttons << " buttons: the text starts at the left";
        }
        m_bar->SetConfigDlg(nullptr);
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
    }
}

// Three ways in, one result: a viewer started with -n, the number 1004 and the help file.
TEST_F(LaunchButtonsTest, TheMenusHelpAndF1AnywhereOnTheBarOpenTheBarsTopic)
{
    auto& bar = Open({"C:\\BIN\\TOOL"});
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    const auto ways = {
        std::pair<const char*, std::function<void()>>{"the system menu's Help",
                                                      [&] { win::SendMessage(bar.Handle(), win::WM_SYSCOMMAND, TLaunchFrm::kHelpId, 0); }},
        {"F1 on the bar", [&] { QTest::keyClick(&bar, Qt::Key_F1); }},
        {"F1 on a launch button", [&] {
             // The button's NoFocus policy keeps clicks and the Tab key from focusing it, so the
             // test sets the focus by code.
             bar.LaunchButton(0)->setFocus();
             QTest::keyClick(bar.LaunchButton(0), Qt::Key_F1);
         }},
    };
    for (const auto& [way, act] : ways) {
        const std::size_t starts = m_host.Starts().size();
        act();
        ASSERT_EQ(m_host.Starts().size(), starts + 1) << way << " started no viewer";
        const std::vector<std::string>& argv = m_host.Starts().back().argv;
        ASSERT_EQ(argv.size(), 4u) << way;
        EXPECT_EQ(std::filesystem::path(argv[0]).filename(), "winhelp") << way;
        EXPECT_EQ(argv[1], "-n") << way;
        EXPECT_EQ(argv[2], "1004") << way;
        EXPECT_EQ(std::filesystem::path(argv[3]).filename(), "MORVANE.HLP") << way;
    }
}

// The window holds the client area, and the client area holds the clock followed by the buttons in
// list order. That order is what a screen reader walks through, so it is compared along with roles
// and names.
TEST_F(LaunchButtonsTest, ToAScreenReaderTheBarIsItsWindowWithTheClockAndButtonsNamedByTheirEntries)
{
    auto& bar = Open({"C:\\BIN\\TOOL", "C:\\BIN\\TOOL"});
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Tessaly");
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(bar.ClientArea());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->parent(), window);

    // The clock reads the time it shows, without the blank it pads it with.
    bar.ClockPnl()->SetText("3:04 ");
    std::vector<std::pair<QAccessible::Role, QString>> heard;
    for (int i = 0; i < client->childCount(); ++i)
        heard.emplace_back(client->child(i)->role(), client->child(i)->text(QAccessible::Name));
    const std::vector<std::pair<QAccessible::Role, QString>> expected{
        {QAccessible::StaticText, "3:04"}, {QAccessible::PushButton, "Entry 0"}, {QAccessible::PushButton, "Entry 1"}};
    EXPECT_EQ(heard, expected);
    // The same interface must answer with the new time, so the name cannot be one stored when the
    // interface was first asked for.
    bar.ClockPnl()->SetText("10:15 ");
    EXPECT_EQ(client->child(0)->text(QAccessible::Name), "10:15");
    EXPECT_EQ(client->child(0)->text(QAccessible::Description), bar.ClockPnl()->toolTip());
}

// Buttons are named when they show; a rebuild renames them whether it hid them first (the list
// changed) or they stayed shown.
TEST_F(LaunchButtonsTest, ARebuildRenamesTheButtonsHiddenFirstOrLeftShown)
{
    auto& bar = Open({"C:\\BIN\\TOOL", "C:\\BIN\\TOOL"});
    // First the path that leaves the buttons shown, then the one that hides them. The titles
    // differ between the rounds and from "Entry 0", so a name left over from before would be
    // noticed.
    for (const bool listChanged : {false, true}) {
        const std::string title = listChanged ? "Hidden first " : "Left shown ";
        std::vector<LaunchLine> rows;
        for (int i = 0; i < 2; ++i) {
            const std::string entry = title + std::to_string(i);
            rows.push_back({entry, std::make_shared<TGroupItem>("\"" + entry +
                                                                "\",\"C:\\BIN\\TOOL\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,0,0,0,0,0")});
        }
        // The list is replaced directly in the state; the bar learns of it only through
        // BuildLaunchButtons below.
        m_state.Lists.Launch.Assign(std::move(rows));
        m_state.LaunchListChanged = listChanged;
        bar.BuildLaunchButtons();
        for (int i = 0; i < 2; ++i) {
            const QString expected = QString::fromStdString(title + std::to_string(i));
            ASSERT_TRUE(bar.LaunchButton(i)->isVisible()) << i;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(bar.LaunchButton(i))->text(QAccessible::Name), expected);
            EXPECT_EQ(bar.LaunchButton(i)->toolTip(), expected);
        }
    }
}

} // namespace
