// The screen-saver changer on the sim machine, without a window: which row becomes the system's
// saver, when a saver counts as running, and when the timer's part changes it.
#include "launcher/ScreenSaverChanger.h"

#include "core/ProgramState.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

namespace {

// One changer serves the whole test while Start renews the state beneath it. What it did is read
// back from SYSTEM.INI, from the descriptions it handed over and from the host's records.
class ScreenSaverChangerTest : public testsupport::SimMachine {
protected:
    // A fresh program state over these settings and saver rows ("description^path", each file
    // made), as the bar's creation and the dialog's leave it; SYSTEM.INI names C:\BIN\NOW.SCR.
    ScreenSaverChanger& Start(const std::string& settings, const std::vector<std::string>& savers)
    {
        // The rows get their index as key, so row 0 of the list is the first of the savers given.
        std::string text = "[WindowSettings]\n" + settings + "\n[ScreenSaver]\n";
        for (std::size_t i = 0; i < savers.size(); ++i) {
            text += std::to_string(i) + "=" + savers[i] + "\n";
            // The file name is what follows the last backslash: "Zero^C:\BIN\ZERO.SCR" makes
            // BIN/ZERO.SCR.
            m_dir.Write("prefix/drive_c/BIN/" + savers[i].substr(savers[i].rfind('\\') + 1), "MZ");
        }
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", testsupport::ToCrlf(text));
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
        // The state is assigned anew and not replaced, so the changer, which was built over
        // m_state and its saver list, goes on working with the same objects.
        m_state = ProgramState();
        m_state.Settings = WindowSettings::Read("C:\\WINDOWS");
        m_state.Picks.InitPickTable();
        // The settings are an argument of the load, so they have to be read first.
        m_state.Lists.Savers.Load(vcl::TIniFile(kSettingsFile), m_state.Settings);
        m_shown.clear();
        m_host.ClearParameterCalls();
        m_host.ClearBoxes();
        // The host's starts are not cleared here, so a test compares their number with this one.
        m_startsBefore = m_host.Starts().size();
        return m_changer;
    }

    std::string SystemSaver() const
    {
        // The default "(none)" tells a missing entry from an empty one.
        char value[256];
        win::GetPrivateProfileString("boot", "SCRNSAVE.EXE", "(none)", value, sizeof value, "system.ini");
        return value;
    }

    // The descriptions the changer gave to be shown, in order.
    std::vector<std::string> m_shown;
    std::size_t m_startsBefore = 0;
    // Declared after m_shown, which its callback fills.
    ScreenSaverChanger m_changer{m_state, m_state.Lists.Savers,
                                 [this](const std::string& description) { m_shown.push_back(description); }};
};

const std::vector<std::string> kThree = {"Zero^C:\\BIN\\ZERO.SCR", "One^C:\\BIN\\ONE.SCR", "Two^C:\\BIN\\TWO.SCR"};

TEST_F(ScreenSaverChangerTest, InTurnEachChangeTakesTheRowAfterTheLast)
{
    // LastSS=2 is the last of three rows, so the first change already wraps to row 0. Four changes
    // then take rows 0, 1, 2 and 0, which leaves LastSS at 0.
    auto& changer = Start("MethodChng=1\nLastSS=2", kThree);
    const std::pair<const char*, const char*> expected[] = {
        {"Zero", "C:\\BIN\\ZERO.SCR"}, {"One", "C:\\BIN\\ONE.SCR"}, {"Two", "C:\\BIN\\TWO.SCR"}, {"Zero", "C:\\BIN\\ZERO.SCR"}};
    for (const auto& [description, path] : expected) {
        changer.Change();
        EXPECT_EQ(SystemSaver(), path);
        EXPECT_EQ(m_shown.back(), description);
    }
    EXPECT_EQ(m_state.Settings.LastSS, 0);
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "the switch and the delay stay as they are";
    EXPECT_EQ(m_host.Starts().size(), m_startsBefore) << "no saver is started";
}

TEST_F(ScreenSaverChangerTest, InTurnALastRowPastTheListOrBelowZeroStartsAtTheFirst)
{
    // Row 7 is far past the end, 2 is the last row so that the next would be 3, and -1 is below
    // the first. All three lead to row 0.
    for (const int last : {7, 2, -1}) {
        auto& changer = Start("MethodChng=1\nLastSS=" + std::to_string(last), kThree);
        changer.Change();
        EXPECT_EQ(m_state.Settings.LastSS, 0) << last;
        EXPECT_EQ(SystemSaver(), "C:\\BIN\\ZERO.SCR") << last;
    }
}

TEST_F(ScreenSaverChangerTest, AtRandomTheSharedSequenceChoosesAndLastSsStays)
{
    auto& changer = Start("MethodChng=0\nLastSS=5", {"Zero^C:\\BIN\\ZERO.SCR", "One^C:\\BIN\\ONE.SCR"});
    // With two rows the choice is the remainder by 2: 3 gives row 1, 8 gives row 0 and 32766 gives
    // row 0. The entries are set after Start, which fills the table afresh.
    m_state.Picks.PickTable[0] = 3;
    m_state.Picks.PickTable[1] = 8;
    m_state.Picks.PickTable[2] = 32766;
    m_state.Picks.PickCounter = 0;
    for (const char* path : {"C:\\BIN\\ONE.SCR", "C:\\BIN\\ZERO.SCR", "C:\\BIN\\ZERO.SCR"}) {
        changer.Change();
        EXPECT_EQ(SystemSaver(), path);
    }
    // One number is used per change. LastSS=5 lies outside the two rows, and at random it is
    // neither used nor corrected.
    EXPECT_EQ(m_state.Picks.PickCounter, 3);
    EXPECT_EQ(m_state.Settings.LastSS, 5);
}

TEST_F(ScreenSaverChangerTest, AnEmptyListChangesNothingAndSaysNothing)
{
    // With no row to take, the saver in SYSTEM.INI, LastSS and the shown descriptions must all
    // stay as they were, and no message box may appear.
    auto& changer = Start("MethodChng=1\nLastSS=1", {});
    changer.Change();
    EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR");
    EXPECT_TRUE(m_host.Boxes().empty());
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_state.Settings.LastSS, 1);
}

TEST_F(ScreenSaverChangerTest, ASaverIsRunningWhileTheActiveModulesSecondDotFieldIsScr)
{
    Start("", {});
    EXPECT_FALSE(ScreenSaverChanger::SaverRunning()) << "no active window";
    // The module path is split at its dots and the second field is compared without regard to
    // case. For "C:\SAVERS.D\SSMYST.SCR" that field is "D\SSMYST", so the saver is not recognised.
    const std::pair<std::string, bool> cases[] = {
        {"C:\\WINDOWS\\SSMYST.SCR", true},
        {"C:\\WINDOWS\\ssmyst.scr", true},
        {"C:\\SAVERS.D\\SSMYST.SCR", false}, // field 2 runs to the next dot, not the extension
        {"C:\\WINDOWS\\SSMYST.SCRX", false},
        {"C:\\WINDOWS\\NOEXT", false},
    };
    // Every case adds a window under a new handle, so the module looked up is the one of that
    // case.
    win::HWND hwnd = 0x7000;
    for (const auto& [module, running] : cases) {
        m_host.AddWindow({++hwnd, 0x4242, "Other", false, module});
        m_host.SetActiveWindow(hwnd);
        EXPECT_EQ(ScreenSaverChanger::SaverRunning(), running) << module;
    }
}

TEST_F(ScreenSaverChangerTest, TheTimersPartChangesOnceAfterASaverHasRun)
{
    // stillArmed is the value SaverHasRun should have after the saver has ended: cleared by a
    // change, kept when none could be made.
    struct Case {
        const char* name;
        const char* settings;
        std::vector<std::string> savers;
        const char* after;
        bool stillArmed;
    };
    // In turn from LastSS=0 the next row is 1, hence ONE.SCR.
    const Case cases[] = {
        {"on, with rows", "SSChange=1\nMethodChng=1\nLastSS=0", kThree, "C:\\BIN\\ONE.SCR", false},
        {"off", "SSChange=0\nMethodChng=1\nLastSS=0", kThree, "C:\\BIN\\NOW.SCR", true},
        {"on, with an empty list", "SSChange=1", {}, "C:\\BIN\\NOW.SCR", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& changer = Start(c.settings, c.savers);
        // The three ticks follow one saver run: before it, during it and after it. Only the last
        // may change anything, and only if the middle one has set SaverHasRun.
        changer.Tick(false);
        EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR") << "no saver has run";
        changer.Tick(true);
        EXPECT_TRUE(m_state.SaverHasRun);
        EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR") << "not while the saver runs";
        changer.Tick(false);
        EXPECT_EQ(SystemSaver(), c.after);
        EXPECT_EQ(m_state.SaverHasRun, c.stillArmed);
        // Put back, so a second change would show.
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\BIN\\NOW.SCR\r\n");
        // In the first case the flag is now clear, so nothing happens. In the other two it is
        // still set, but the setting or the empty list holds the change back.
        changer.Tick(false);
        EXPECT_EQ(SystemSaver(), "C:\\BIN\\NOW.SCR") << "once per run";
    }
}

} // namespace
