// The screen-saver changer and the clock panel's clicks on the sim machine: which row becomes the
// system's saver, when the timer calls the changer, and what each button does under each setting.
#include "launcher/TLaunchFrm.h"

#include "config/ScreenSaverPage.h"
#include "config/TConfigDlg.h"
#include "hooklib/Kestrix.h"
#include "launcher/TClockPanel.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/support/SimMachine.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Makes ChangeScreenSaver public, so that a test can call it without going through the timer or a
// click.
class Bar : public TLaunchFrm {
public:
    using TLaunchFrm::ChangeScreenSaver;
    using TLaunchFrm::TLaunchFrm;
};

// A test builds its bar with Start, acts on it, and reads the outcome from SYSTEM.INI, the
// settings and what the host recorded.
class ScreenSaverChangerTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // The saver SYSTEM.INI names is a program the sim machine can start and record.
        const auto saver = m_dir.Write("prefix/drive_c/BIN/NOW.SCR", "#!/bin/sh\nexit 0\n");
        // Without the execute bit the script could not be started as a program.
        std::filesystem::permissions(saver, std::filesystem::perms::owner_all);
        m_saver = saver;
        m_dir.Write("prefix/drive_c/WINDOWS/ZERO.BMP", "BM");
    }
    void TearDown() override
    {
        // The bar and the dialog are built on m_state, so they go before the base class tears
        // down.
        Stop();
        INSTALLMOUSEHOOK(0, 0, 0, 0);
        SimMachine::TearDown();
    }
    // The bar goes first, while the dialog whose pointer it was given still exists. With nothing
    // started the resets do nothing, so this may be called before the first Start and again in
    // TearDown.
    void Stop()
    {
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
    }

    // The bar and its dialog over these settings, saver rows ("description^path", each file
    // made) and wallpaper rows; SYSTEM.INI names C:\BIN\NOW.SCR.
    Bar& Start(const std::string& settings, const std::vector<std::string>& savers,
               const std::vector<std::string>& wallpapers = {})
    {
        // Rows are numbered from 0 in the order given, so LastSS in the settings is an index into
        // the savers.
        std::string text = "[WindowSettings]\n" + settings + "\n[ScreenSaver]\n";
        for (std::size_t i = 0; i < savers.size(); ++i) {
            text += std::to_string(i) + "=" + savers[i] + "\n";
            // The file name is what follows the last backslash: "Zero^C:\BIN\ZERO.SCR" makes
            // ZERO.SCR. In a row without a backslash npos + 1 wraps to 0, and the whole row would
            // be the name.
            m_dir.Write("prefix/drive_c/BIN/" + savers[i].substr(savers[i].rfind('\\') + 1), "MZ");
        }
        text += "[Desktop]\n";
        for (std::size_t i = 0; i < wallpapers.size(); ++i)
            text += std::to_string(i) + "=" + wallpapers[i] + "\n";
        // The files are written before the bar and the dialog are made, so that both come up with
        // this test's settings and lists.
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
        m_bar = std::make_unique<Bar>(m_state);
        vcl::Application().CreateHandle(m_bar.get());
        m_dialog = std::make_unique<TConfigDlg>(m_state);
        m_bar->SetConfigDlg(m_dialog.get());
        // Drops what the set-up itself recorded, so a test sees the calls and boxes of its own
        // actions. The starts are not cleared; their number is noted below instead.
        m_host.ClearParameterCalls();
        m_host.ClearBoxes();
        // The dialog's creation may have started Program Manager's stand-in.
        m_startsBefore = m_host.Starts().size();
        return *m_bar;
    }

    std::string SystemSaver() const
    {
        // The default "(none)" tells a missing key from one that is there but empty.
        char value[256];
        win::GetPrivateProfileString("boot", "SCRNSAVE.EXE", "(none)", value, sizeof value, "system.ini");
        return value;
    }
    std::string SSEdt() { return m_dialog->ScreenSavers()->SSEdt()->text().toStdString(); }
    // The argument vectors of the programs started since the bar was made.
    std::vector<std::vector<std::string>> Started() const
    {
        std::vector<std::vector<std::string>> started;
        for (std::size_t i = m_startsBefore; i < m_host.Starts().size(); ++i)
            started.push_back(m_host.Starts()[i].argv);
        return started;
    }
    bool WallpaperChanged() const
    {
        for (const auto& call : m_host.ParameterCalls())
            if (call.action == win::SPI_SETDESKWALLPAPER)
                return true;
        return false;
    }

    std::filesystem::path m_saver;
    // Length of the host's list of starts when Start finished; Started skips that many entries.
    std::size_t m_startsBefore = 0;
    // Left to themselves, members are destroyed in reverse order, the dialog before the bar; Stop
    // resets them by hand to have it the other way round.
    std::unique_ptr<Bar> m_bar;
    std::unique_ptr<TConfigDlg> m_dialog;
};

const std::vector<std::string> kThree = {"Zero^C:\\BIN\\ZERO.SCR", "One^C:\\BIN\\ONE.SCR", "Two^C:\\BIN\\TWO.SCR"};

TEST_F(ScreenSaverChangerTest, InTurnEachChangeTakesTheRowAfterTheLast)
{
    // Row 2 is the last, so the first change wraps to row 0. Four changes take rows 0, 1, 2 and 0,
    // which leaves LastSS at 0.
    auto& bar = Start("MethodChng=1\nLastSS=2", kThree);
    const std::pair<const char*, const char*> expected[] = {
        {"Zero", "C:\\BIN\\ZERO.SCR"}, {"One", "C:\\BIN\\ONE.SCR"}, {"Two", "C:\\BIN\\TWO.SCR"}, {"Zero", "C:\\BIN\\ZERO.SCR"}};
    for (const auto& [description, path] : expected) {
        bar.ChangeScreenSaver();
        EXPECT_EQ(SystemSaver(), path);
        EXPECT_EQ(SSEdt(), description);
    }
    EXPECT_EQ(m_state.Settings.LastSS, 0);
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "the switch and the delay stay as they are";
    EXPECT_TRUE(Started().empty());
}

TEST_F(ScreenSaverChangerTest, InTurnALastRowPastTheListOrBelowZeroStartsAtTheFirst)
{
    // In a list of rows 0 to 2, neither 7 nor 2 has a row after it, and -1 is followed by row 0.
    for (const int last : {7, 2, -1}) {
        // Start assigns over m_bar and m_dialog, so without this the new bar would be made while
        // the old one still lived.
        Stop();
        auto& bar = Start("MethodChng=1\nLastSS=" + std::to_string(last), kThree);
        bar.ChangeScreenSaver();
        EXPECT_EQ(m_state.Settings.LastSS, 0) << last;
        EXPECT_EQ(SystemSaver(), "C:\\BIN\\ZERO.SCR") << last;
    }
}

TEST_F(ScreenSaverChangerTest, AtRandomTheSharedSequenceChoosesAndLastSsStays)
{
    auto& bar = Start("MethodChng=0\nLastSS=5", {"Zero^C:\\BIN\\ZERO.SCR", "One^C:\\BIN\\ONE.SCR"});
    // The pick is the remainder by the two rows: 3 % 2 is 1 for ONE, 8 % 2 and 32766 % 2 are 0 for
    // ZERO. The entries are set after Start, so that nothing done while the bar is made can
    // disturb them.
    m_state.Picks.PickTable[0] = 3;
    m_state.Picks.PickTable[1] = 8;
    m_state.Picks.PickTable[2] = 32766;
    m_state.Picks.PickCounter = 0;
    for (const char* path : {"C:\\BIN\\ONE.SCR", "C:\\BIN\\ZERO.SCR", "C:\\BIN\\ZERO.SCR"}) {
        bar.ChangeScreenSaver();
        EXPECT_EQ(SystemSaver(), path);
    }
    EXPECT_EQ(m_state.Picks.PickCounter, 3);
    EXPECT_EQ(m_state.Settings.LastSS, 5);
}

TEST_F(ScreenSaverChangerTest, AnEmptyListChangesNothingAndSaysNothing)
{
    auto& bar = Start("MethodChng=1\nLastSS=1", {});
    bar.ChangeScreenSaver();
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR");
    EXPECT_TRUE(m_host.Boxes().empty());
    EXPECT_EQ(m_state.Settings.LastSS, 1);
}

TEST_F(ScreenSaverChangerTest, TheTimerChangesOnceAfterASaverHasRun)
{
    auto& bar = Start("SSChange=1\nMethodChng=1\nLastSS=0", kThree);
    // The active window belongs to the file SYSTEM.INI names. A tick with it in front only sets
    // SaverHasRun; the first tick after it has gone moves from row 0 to row 1 and clears the mark.
    m_host.AddWindow({0x7000, 0x4242, "Saver", false, "C:\\BIN\\NOW.SCR"});
    m_host.SetActiveWindow(0x7000);
    bar.Timer1Timer();
    EXPECT_TRUE(m_state.SaverHasRun);
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR") << "not while the saver runs";
    m_host.SetActiveWindow(0);
    bar.Timer1Timer();
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\ONE.SCR");
    EXPECT_FALSE(m_state.SaverHasRun);
    bar.Timer1Timer();
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\ONE.SCR") << "once per run";
}

TEST_F(ScreenSaverChangerTest, ClockClicksUnderEverySetting)
{
    // Bit 0 is SSLaunch, bit 1 SSChange and bit 2 WallLaunch, so 0 to 7 gives every combination; 5
    // is both launches without SSChange.
    for (int bits = 0; bits < 8; ++bits) {
        const bool ssLaunch = bits & 1, ssChange = bits & 2, wallLaunch = bits & 4;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << "SSLaunch " << ssLaunch << ", SSChange " << ssChange << ", WallLaunch "
                                            << wallLaunch << ", button " << int(button));
            Stop();
            auto& bar = Start("MethodChng=1\nLastSS=0\nSSLaunch=" + std::to_string(ssLaunch) +
                                  "\nSSChange=" + std::to_string(ssChange) + "\nWallLaunch=" + std::to_string(wallLaunch),
                              kThree, {"C:\\WINDOWS\\ZERO.BMP^0"});
            QTest::mouseClick(bar.ClockPnl(), button);
            const bool starts = button == Qt::LeftButton && ssLaunch;
            // Started before the change: the saver SYSTEM.INI named at the click.
            using Starts = std::vector<std::vector<std::string>>;
            EXPECT_EQ(Started(), (starts ? Starts{{m_saver.string(), "/s"}} : Starts{}));
            // With LastSS=0 the next row is ONE. When SSChange is on, the click leaves SYSTEM.INI
            // alone, because the timer makes the change once the saver has run.
            EXPECT_EQ(SystemSaver(), starts && !ssChange ? "C:\\BIN\\ONE.SCR" : "C:\\BIN\\NOW.SCR");
            EXPECT_EQ(WallpaperChanged(), button == Qt::RightButton && wallLaunch);
            EXPECT_TRUE(m_host.Boxes().empty());
        }
    }
}

TEST_F(ScreenSaverChangerTest, ARightClickWithNoWallpapersShowsTheChangersMessage)
{
    // Savers are there but no wallpapers. Unlike the saver changer, which passes over an empty
    // list in silence, the wallpaper changer puts up a box.
    auto& bar = Start("WallLaunch=1", kThree);
    QTest::mouseClick(bar.ClockPnl(), Qt::RightButton);
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].text, "You haven''t selected any Wallpaper files yet!");
}

TEST_F(ScreenSaverChangerTest, TheScreenSaveCommandStartsOnlyASaverSystemIniNames)
{
    auto& bar = Start("SSLaunch=1\nSSChange=1", {});
    // Written after Start, which had put a saver there: the name is read at the click and not kept
    // from the bar's creation.
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=\r\n");
    QTest::mouseClick(bar.ClockPnl(), Qt::LeftButton);
    EXPECT_TRUE(Started().empty());
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
    // Sends the command to the bar's window without a click. A posted message waits in the queue,
    // so the saver starts only when PumpMessages dispatches it.
    win::PostMessage(bar.Handle(), win::WM_SYSCOMMAND, win::SC_SCREENSAVE, 0);
    win::PumpMessages();
    EXPECT_EQ(Started(), (std::vector<std::vector<std::string>>{{m_saver.string(), "/s"}}));
}

} // namespace
