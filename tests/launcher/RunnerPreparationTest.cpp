// The bar's part in readying the Windows runner, on the sim host: which savers make it prepare
// the runner's prefix, and the clock panel's note while a preparation takes long.
#include "launcher/RunnerPreparation.h"
#include "launcher/TClockPanel.h"
#include "platform/win/Profile.h"
#include "tests/support/FakeRunner.h"
#include "tests/support/SaverFile.h"
#include "tests/support/SimMachine.h"

namespace {

constexpr const char* kHint = "Screen Saver Launcher & Wallpaper Changer";

// Each test works on the program state and host that SimMachine provides. A set-up is recognised
// by the command the host was asked to start, so no real runner is needed.
class RunnerPreparationTest : public testsupport::SimMachine {
protected:
    RunnerPreparationTest() { m_state.WindowsDir = "C:\\WINDOWS"; }

    // The set-ups started so far.
    int SetUps() const
    {
        // Counts only exact matches: the program named wineboot in the fake runner's own
        // directory, with --init as its single argument. Other starts are ignored.
        int count = 0;
        for (const auto& start : m_host.Starts())
            count += start.argv == std::vector<std::string>{(m_runner.Program().parent_path() / "wineboot").string(), "--init"};
        return count;
    }

    // SetUps takes the directory of wineboot from this runner's program path.
    const testsupport::FakeRunner m_runner{m_dir.Path() / "runner"};
};

TEST_F(RunnerPreparationTest, ASaverOnlyTheRunnerRunsAnywhereTheBarLooksPreparesIt)
{
    const std::string other = testsupport::SaverFile("SCRNSAVE : Other", "NE", {"KERNEL"});
    struct Case {
        const char* where;
        const char* systemSaver;
        const char* listRow;
        const char* fileInWindows;
        int setUps;
    };
    // OTHER.SCR is written to C:\SAVERS in every case, so the first and the last two rows also
    // show that a file there counts for nothing unless SYSTEM.INI or the list names it.
    const Case cases[] = {
        {"only our own savers", "C:\\WINDOWS\\STARS.SCR", "Stars^C:\\WINDOWS\\LINES.SCR", nullptr, 0},
        {"SYSTEM.INI's saver", "C:\\SAVERS\\OTHER.SCR", nullptr, nullptr, 1},
        {"a row of the list", "", "Other^C:\\SAVERS\\OTHER.SCR", nullptr, 1},
        {"the Windows directory", "", nullptr, "OTHER.SCR", 1},
        {"a program that is no saver", "", nullptr, "OTHER.EXE", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case gets a directory and a SimHost of its own, so files and starts of an earlier
        // case can't count in a later one.
        RemakeContext(m_dir.Path() / c.where, [] { return std::make_unique<host::SimHost>(); });
        m_dir.Write(std::filesystem::path(c.where) / "drive_c/SAVERS/OTHER.SCR", other);
        if (c.fileInWindows)
            m_dir.Write(std::filesystem::path(c.where) / "drive_c/WINDOWS" / c.fileInWindows, other);
        win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", c.systemSaver, "SYSTEM.INI");
        // m_state outlives the new context, so the list must be set in every case, to no rows
        // where the case has none.
        m_state.Lists.Savers.Assign(c.listRow ? std::vector<std::string>{c.listRow} : std::vector<std::string>{});
        RunnerPreparation(m_state).Start();
        // The host is asked of the current context because RemakeContext has just put a new one
        // there.
        auto& host = static_cast<host::SimHost&>(platform::PlatformContext::Current().Host());
        EXPECT_EQ(int(host.Starts().size()), c.setUps);
    }
}

TEST_F(RunnerPreparationTest, ALongPreparationIsNotedOnTheClockUntilItEnds)
{
    m_dir.Write("prefix/drive_c/WINDOWS/OTHER.SCR", testsupport::SaverFile("SCRNSAVE : Other", "NE", {"KERNEL"}));
    TClockPanel clock(nullptr);
    RunnerPreparation preparation(m_state);
    m_host.SetTickCount(10000);
    preparation.Start();
    ASSERT_EQ(SetUps(), 1);
    struct Step {
        win::DWORD tick;
        int endedSteps; // of the preparation's four
        bool noted;
    };
    // Counted from the start at 10000: after 900 ms there is no note, after 1000 ms there is, it
    // stays while three of four steps have ended, and it goes with the fourth.
    const Step steps[] = {{10000, 0, false}, {10900, 1, false}, {11000, 1, true}, {14000, 3, true}, {14250, 4, false}};
    int ended = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tick);
        m_host.SetTickCount(step.tick);
        // The count runs on across the rows, so each program is ended once: 1000 at tick 10900,
        // 1001 and 1002 at 14000, 1003 at 14250.
        for (; ended < step.endedSteps; ++ended) {
            if (ended == 1)
                m_dir.Write("prefix/system.reg", "WINE REGISTRY Version 2\n");
            m_host.Programs().EndProcess(1000 + ended);
        }
        // The tick comes after the clock is set and the programs have ended, so it sees both at
        // once.
        preparation.Tick(clock);
        EXPECT_EQ(clock.toolTip().toStdString(),
                  step.noted ? std::string(kHint) + "\nPreparing Windows screen savers..." : std::string(kHint));
        EXPECT_EQ(!clock.accessibleDescription().isEmpty(), step.noted);
    }
}

} // namespace
