// The bar handing over to its changers on the sim machine: the timer's ticks after the end of a
// sound and around a running saver, the clock panel's clicks under each setting, and the dialog
// showing what the changers set.
#include "launcher/TLaunchFrm.h"

#include "config/ScreenSaverPage.h"
#include "config/TConfigDlg.h"
#include "config/WallpaperPage.h"
#include "hooklib/Kestrix.h"
#include "launcher/TClockPanel.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/support/SimMachine.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Here the real bar and the real dialog share one m_state, and the tests act only through ticks,
// clicks and messages. Start may be called again within a test. It rewrites MORVANE.INI and
// SYSTEM.INI but not WIN.INI, so a sound changed in one case is still there in the next.
class TLaunchFrmChangersTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        // The base class goes first, because the files below are written into the machine it sets
        // up.
        SimMachine::SetUp();
        // The saver SYSTEM.INI names is a program the sim machine can start and record.
        const auto saver = m_dir.Write("prefix/drive_c/BIN/NOW.SCR", "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(saver, std::filesystem::perms::owner_all);
        m_saver = saver;
        for (const char* saverFile : {"ZERO.SCR", "ONE.SCR", "TWO.SCR"})
            m_dir.Write(std::string("prefix/drive_c/BIN/") + saverFile, "MZ");
        m_dir.Write("prefix/drive_c/WINDOWS/ZERO.BMP", "BM");
        m_dir.Write("prefix/drive_c/WINDOWS/TADA.WAV", "RIFF");
        // Written once per test, with SystemStart as the only event.
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[sounds]\r\nSystemStart=tada.wav,Windows Start\r\n");
    }
    void TearDown() override
    {
        // The bar and the dialog have to be gone before the base class takes down the machine they
        // run on.
        Stop();
        INSTALLMOUSEHOOK(0, 0, 0, 0);
        INSTALLSOUNDHOOK(0);
        SimMachine::TearDown();
    }
    void Stop()
    {
        // The bar goes before the dialog, because it was given a plain pointer to it. The state is
        // renewed last, since both were built over it.
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
        m_state = ProgramState();
    }

    // The bar and its dialog at noon over this settings file; SYSTEM.INI names C:\BIN\NOW.SCR.
    TLaunchFrm& Start(const std::string& settings)
    {
        // Ends the bar of an earlier case before the files it was made from are rewritten.
        Stop();
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(settings));
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
        // Set before the bar is made, so that the intervals of the changers count from noon.
        m_host.SetTime(12, 0);
        m_bar = std::make_unique<TLaunchFrm>(m_state);
        vcl::Application().CreateHandle(m_bar.get());
        m_dialog = std::make_unique<TConfigDlg>(m_state);
        // The bar doesn't own the dialog; m_dialog does, and it must live as long as the bar may
        // use it.
        m_bar->SetConfigDlg(m_dialog.get());
        // Calls and boxes from the creation are dropped, so the tests see only what their own
        // ticks and clicks cause.
        m_host.ClearParameterCalls();
        m_host.ClearBoxes();
        // The dialog's creation may have started Program Manager's stand-in.
        m_startsBefore = m_host.Starts().size();
        return *m_bar;
    }

    std::string Profile(const char* section, const char* key, const char* file) const
    {
        char value[256];
        win::GetPrivateProfileString(section, key, "(none)", value, sizeof value, file);
        return value;
    }
    std::string SystemSaver() const { return Profile("boot", "SCRNSAVE.EXE", "system.ini"); }
    std::string StartSound() const { return Profile("sounds", "SystemStart", "win.ini"); }
    // The argument vectors of the programs started since the bar was made.
    std::vector<std::vector<std::string>> Started() const
    {
        // Starts up to m_startsBefore belong to the creation or to earlier cases and are left out.
        std::vector<std::vector<std::string>> started;
        for (std::size_t i = m_startsBefore; i < m_host.Starts().size(); ++i)
            started.push_back(m_host.Starts()[i].argv);
        return started;
    }
    bool WallpaperChanged() const
    {
        // The host's calls are searched, not WIN.INI: Start clears the calls, while an entry in
        // WIN.INI would outlast the case.
        for (const auto& call : m_host.ParameterCalls())
            if (call.action == win::SPI_SETDESKWALLPAPER)
                return true;
        return false;
    }
    // A sound ends somewhere and the bar's timer ticks at this time.
    void SoundEndsAt(int hour, int minute, int second)
    {
        // The order matters: the time is set first because the tick compares it with the last
        // change, and the messages are pumped so that the end of the sound is known before the
        // tick asks for it.
        m_host.SetTime(hour, minute, second);
        m_host.EndOtherSound();
        win::PumpMessages();
        m_bar->Timer1Timer();
    }
    void ActivateSaver()
    {
        // The module's second dot field is SCR, which is what makes the active window count as a
        // running saver. Making window 0 active ends that.
        m_host.AddWindow({0x7000, 0x4242, "Saver", false, "C:\\BIN\\NOW.SCR"});
        m_host.SetActiveWindow(0x7000);
    }

    std::filesystem::path m_saver;
    std::size_t m_startsBefore = 0;
    // Members are destroyed in reverse order, which would take the dialog before the bar, so
    // TearDown empties both through Stop.
    std::unique_ptr<TLaunchFrm> m_bar;
    std::unique_ptr<TConfigDlg> m_dialog;
};

// Settings with the sound changer on (or as given) and one wave for SystemStart.
std::string OneWave(const char* sndChange = "1")
{
    return std::string("[WindowSettings]\nSndChange=") + sndChange +
           "\nSndTimer=60\n[sounds.SystemStart]\n0=C:\\WINDOWS\\TADA.WAV\n";
}
constexpr const char* kThreeSavers = "[ScreenSaver]\n0=Zero^C:\\BIN\\ZERO.SCR\n1=One^C:\\BIN\\ONE.SCR\n2=Two^C:\\BIN\\TWO.SCR\n";

TEST_F(TLaunchFrmChangersTest, TheEndOfASoundChangesAfterTheIntervalAndIsForgottenBefore)
{
    struct Case {
        const char* name;
        int second;
        bool changes;
    };
    // The case that changes the sound has to be the last, because Start does not put WIN.INI back.
    for (const Case& c : {Case{"10 s after the last change", 10, false}, Case{"61 s after it", 61, true}}) {
        SCOPED_TRACE(c.name);
        auto& bar = Start(OneWave());
        ASSERT_TRUE(m_state.SoundAvailable);
        // Splits the seconds into minutes and seconds: 61 becomes 12:01:01.
        SoundEndsAt(12, c.second / 60, c.second % 60);
        EXPECT_EQ(StartSound(), c.changes ? "C:\\WINDOWS\\TADA.WAV,Windows Start" : "tada.wav,Windows Start");
        if (!c.changes) {
            // Five minutes after noon the interval of 60 s is long over, so only the missing
            // notice can keep the sound as it is.
            m_host.SetTime(12, 5, 0);
            bar.Timer1Timer();
            EXPECT_EQ(StartSound(), "tada.wav,Windows Start") << "the notice was used up by the early tick";
        }
    }
}

TEST_F(TLaunchFrmChangersTest, WithoutSoundOrWithTheChangerOffTheEndOfASoundChangesNothing)
{
    struct Case {
        const char* name;
        const char* sndChange;
        win::UINT devices;
        int minor;
    };
    // Each row fails a single condition and meets the others, so no row can pass because of
    // another's reason.
    const Case cases[] = {
        {"no wave output", "1", 0, 10},
        {"a newer system", "1", 1, 95},
        {"the changer off", "0", 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Devices and version are set before Start, because SoundAvailable is already decided when
        // the bar has been made.
        m_host.SetWaveDevices(c.devices);
        m_host.SetVersion(3, c.minor);
        Start(OneWave(c.sndChange));
        // An hour after noon, so the interval can't be what prevents the change.
        SoundEndsAt(13, 0, 0);
        EXPECT_EQ(StartSound(), "tada.wav,Windows Start");
    }
}

TEST_F(TLaunchFrmChangersTest, ASoundEndedDuringASaverChangesNothing)
{
    auto& bar = Start(OneWave());
    ASSERT_TRUE(ISSOUNDHOOKINSTALLED());
    ActivateSaver();
    // This tick falls in the saver's time: it uses up the notice without changing anything.
    SoundEndsAt(13, 0, 0);
    m_host.SetActiveWindow(0);
    bar.Timer1Timer();
    EXPECT_EQ(StartSound(), "tada.wav,Windows Start") << "the flag was asked, and cleared, during the saver";
    // A new sound ending one second later does bring the change, which shows that the saver had
    // blocked the notice and not the changer itself.
    SoundEndsAt(13, 0, 1);
    EXPECT_EQ(StartSound(), "C:\\WINDOWS\\TADA.WAV,Windows Start");
}

TEST_F(TLaunchFrmChangersTest, TheTimerChangesTheWallpaperEachIntervalAndTheDialogShowsItsName)
{
    auto& bar = Start("[WindowSettings]\nBMPChange=1\nBMPTimer=2\n[Desktop]\n0=C:\\WINDOWS\\ZERO.BMP^1\n");
    // BMPTimer counts minutes and must be exceeded: 12:02 is exactly two minutes after noon and
    // too early, 12:03 is enough.
    m_host.SetTime(12, 2);
    bar.Timer1Timer();
    EXPECT_FALSE(WallpaperChanged()) << "within the interval";
    m_host.SetTime(12, 3);
    bar.Timer1Timer();
    EXPECT_TRUE(WallpaperChanged());
    EXPECT_EQ(Profile("Desktop", "Wallpaper", "win.ini"), "C:\\WINDOWS\\ZERO.BMP");
    // The dialog shows the bare file name in small letters, while WIN.INI holds the full path.
    EXPECT_EQ(m_dialog->Wallpapers()->WallEdt()->text(), "zero.bmp");
}

TEST_F(TLaunchFrmChangersTest, TheTimerChangesTheSaverOnceAfterASaverHasRunAndTheDialogShowsIt)
{
    // In turn from LastSS=0 the next row is 1, so both SYSTEM.INI and the dialog should name
    // "One".
    auto& bar = Start(std::string("[WindowSettings]\nSSChange=1\nMethodChng=1\nLastSS=0\n") + kThreeSavers);
    ActivateSaver();
    bar.Timer1Timer();
    EXPECT_TRUE(m_state.SaverHasRun);
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR") << "not while the saver runs";
    m_host.SetActiveWindow(0);
    bar.Timer1Timer();
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\ONE.SCR");
    EXPECT_EQ(m_dialog->ScreenSavers()->SSEdt()->text(), "One");
    EXPECT_FALSE(m_state.SaverHasRun);
}

TEST_F(TLaunchFrmChangersTest, AfterASaverWithEmptyListsNeitherChangerIsCalled)
{
    // Both changers are on, but there is neither a [ScreenSaver] nor a [Desktop] section.
    auto& bar = Start("[WindowSettings]\nSSChange=1\nBMPChange=1\n");
    ActivateSaver();
    bar.Timer1Timer();
    m_host.SetActiveWindow(0);
    bar.Timer1Timer();
    EXPECT_TRUE(m_state.SaverHasRun) << "kept for when the list has rows";
    EXPECT_TRUE(m_host.Boxes().empty()) << "no wallpaper list: the changer, which would warn, is not called";
}

TEST_F(TLaunchFrmChangersTest, ClockClicksUnderEverySetting)
{
    // The three bits run through all eight combinations of the settings, each with three buttons,
    // so 24 clicks in all, each on a bar of its own. For example, bits 5 means SSLaunch and
    // WallLaunch on and SSChange off.
    for (int bits = 0; bits < 8; ++bits) {
        const bool ssLaunch = bits & 1, ssChange = bits & 2, wallLaunch = bits & 4;
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(testing::Message() << "SSLaunch " << ssLaunch << ", SSChange " << ssChange << ", WallLaunch "
                                            << wallLaunch << ", button " << int(button));
            auto& bar = Start("[WindowSettings]\nMethodChng=1\nLastSS=0\nSSLaunch=" + std::to_string(ssLaunch) +
                              "\nSSChange=" + std::to_string(ssChange) + "\nWallLaunch=" + std::to_string(wallLaunch) +
                              "\n" + kThreeSavers + "[Desktop]\n0=C:\\WINDOWS\\ZERO.BMP^0\n");
            QTest::mouseClick(bar.ClockPnl(), button);
            // Only the left button starts a saver, and only with SSLaunch on.
            const bool starts = button == Qt::LeftButton && ssLaunch;
            // Started before the change: the saver SYSTEM.INI named at the click.
            using Starts = std::vector<std::vector<std::string>>;
            EXPECT_EQ(Started(), (starts ? Starts{{m_saver.string(), "/s"}} : Starts{}));
            // The click itself moves on to the next saver only when SSChange is off. With SSChange
            // on, the saver is left for the timer to change once it has run.
            EXPECT_EQ(SystemSaver(), starts && !ssChange ? "C:\\BIN\\ONE.SCR" : "C:\\BIN\\NOW.SCR");
            EXPECT_EQ(WallpaperChanged(), button == Qt::RightButton && wallLaunch);
            EXPECT_TRUE(m_host.Boxes().empty());
        }
    }
}

TEST_F(TLaunchFrmChangersTest, ARightClickWithNoWallpapersShowsTheChangersMessage)
{
    auto& bar = Start(std::string("[WindowSettings]\nWallLaunch=1\n") + kThreeSavers);
    // The click calls the changer even with an empty list, unlike the timer, so here its message
    // does appear.
    QTest::mouseClick(bar.ClockPnl(), Qt::RightButton);
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].text, "You haven''t selected any Wallpaper files yet!");
}

TEST_F(TLaunchFrmChangersTest, TheScreenSaveCommandStartsOnlyASaverSystemIniNames)
{
    auto& bar = Start("[WindowSettings]\nSSLaunch=1\nSSChange=1\n");
    // Rewritten after the bar was made: the name is looked up when the command comes, not kept
    // from the start.
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=\r\n");
    QTest::mouseClick(bar.ClockPnl(), Qt::LeftButton);
    EXPECT_TRUE(Started().empty());
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
    // The command only waits in the queue until PumpMessages delivers it to the bar.
    win::PostMessage(bar.Handle(), win::WM_SYSCOMMAND, win::SC_SCREENSAVE, 0);
    win::PumpMessages();
    // The list still reaches back to Start, so a single entry also confirms that the click before
    // started nothing.
    EXPECT_EQ(Started(), (std::vector<std::vector<std::string>>{{m_saver.string(), "/s"}}));
}

} // namespace
