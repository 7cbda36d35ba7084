// Screen savers that are not our own, on the sim host: the Windows runner's start (argument
// vector, folder, environment, output), the check of the modules an NE saver imports, the
// prefix's preparation before the first start, and a start that ends at once without a window.
#include "platform/dos/DosNamespace.h"
#include "platform/win/BuiltinPrograms.h"
#include "platform/win/Shell.h"
#include "platform/win/Window.h"
#include "tests/platform/host/CategoryLog.h"
#include "tests/platform/shell/ShellFixture.h"
#include "tests/support/FakeRunner.h"
#include "tests/support/SaverFile.h"
#include "tests/support/ScopedEnv.h"

#include <algorithm>

namespace {

using testsupport::SaverFile;
using testsupport::ScopedEnv;

// Gives the tests a fake runner in the machine's temporary folder and a helper that writes NE
// savers with chosen imports. The tests start savers through WinExec and then read what the sim
// host recorded.
class RunnerSaverTest : public shelltest::ShellFixture {
protected:
    std::filesystem::path Runner() const { return m_runner.Program(); }
    std::filesystem::path Prefix() const { return m_dir.Path() / "prefix"; }
    // Without this mark a start would first set the prefix up, so tests that look at the saver's
    // own start call it before WinExec.
    void MarkPrepared() { testsupport::FakeRunner::MarkPrepared(Prefix()); }

    // Writes to the same path on each call, so a loop can change the imports while its command
    // line stays the same.
    std::filesystem::path Saver(const std::vector<std::string>& imports)
    {
        return WriteC("SAVERS/OTHER.SCR", SaverFile("SCRNSAVE : Other", "NE", imports));
    }

    // The base class is constructed first, so its temporary folder exists by the time the runner
    // is placed in it.
    const testsupport::FakeRunner m_runner{m_dir.Path() / "runner"};
};

TEST_F(RunnerSaverTest, ASaverStartsInTheRunnerOnThePrefixInTheWindowsDirectory)
{
    MarkPrepared();
    const auto saver = Saver({"KERNEL", "USER", "GDI", "MMSYSTEM"});
    // WinExec reports success with a value above 32; smaller values are error codes.
    EXPECT_GT(win::WinExec("C:\\SAVERS\\OTHER.SCR /s C:\\WINDOWS\\X.BMP", win::SW_SHOWNORMAL), 32u);
    ASSERT_EQ(m_host.Starts().size(), 1u);
    const host::RecordedStart& start = m_host.Starts()[0];
    // The saver reads its words as DOS words: the runner maps drive C: itself.
    EXPECT_EQ(start.argv, (std::vector<std::string>{Runner().string(), saver.string(), "/s", "C:\\WINDOWS\\X.BMP"}));
    EXPECT_EQ(start.directory, WindowsDir());
    // The module is the saver's file and not the runner, although the runner is the program that
    // is started.
    EXPECT_EQ(start.module, saver);
    const auto& environment = start.setting.environment;
    // Looks for each variable by itself, since neither the order nor the other contents of the
    // environment matter here.
    for (const std::string variable : {"WINEPREFIX=" + Prefix().string(), std::string("WINEDEBUG=-all")})
        EXPECT_NE(std::find(environment.begin(), environment.end(), variable), environment.end()) << variable;
    EXPECT_EQ(start.setting.output, Prefix() / "runner.log");
}

// Imports carry no suffix and are matched without regard to case: OWN is found as Own.dll beside
// the saver, SHARED as a .DRV in the Windows directory and SysLib as syslib.dll in the system
// directory. KERNEL and others need no file here.
TEST_F(RunnerSaverTest, EveryImportedModuleMustBeFoundWhereWindowsLooks)
{
    MarkPrepared();
    WriteC("SAVERS/Own.dll", "MZ");
    WriteC("WINDOWS/SHARED.DRV", "MZ");
    WriteC("WINDOWS/SYSTEM/syslib.dll", "MZ");
    // Writing a file below it makes FOLDER.DLL a directory, so a name that merely exists must not
    // pass as a module.
    WriteC("WINDOWS/SYSTEM/FOLDER.DLL/README", "a folder is no module");
    struct Case {
        std::vector<std::string> imports;
        std::string missing; // empty: the saver starts
    };
    // WNSSAV2 stands between two modules that are found, so looking at only the first or the last
    // import would not be enough.
    const Case cases[] = {
        {{}, ""},
        {{"KERNEL", "USER", "GDI"}, ""},
        {{"OWN", "SHARED", "SysLib", "mmsystem"}, ""},
        {{"KERNEL", "WNSSAV2", "USER"}, "WNSSAV2"},
        {{"FOLDER"}, "FOLDER"},
        {{"SHELL"}, "SHELL"}, // not among this runner's modules
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        Saver(c.imports);
        const hosttest::CategoryLog log("tessaly.process");
        // The host keeps its starts from the earlier cases, so each case compares with the count
        // before its own start.
        const std::size_t startsBefore = m_host.Starts().size();
        const win::UINT result = win::WinExec("C:\\SAVERS\\OTHER.SCR /s", win::SW_SHOWNORMAL);
        if (c.missing.empty()) {
            EXPECT_GT(result, 32u);
            EXPECT_EQ(m_host.Starts().size(), startsBefore + 1);
        } else {
            EXPECT_EQ(result, win::UINT(win::ERROR_FILE_NOT_FOUND));
            EXPECT_EQ(m_host.Starts().size(), startsBefore);
            // One line must name the missing module: none would leave the user without a reason,
            // and several would repeat it.
            EXPECT_EQ(log.Mentioning(c.missing).size(), 1) << log.Lines().join("\n").toStdString();
        }
    }
}

// The same command gives ERROR_BAD_FORMAT here, unlike a missing module, because no runner can
// take the file at all. A built-in saver still starts, since it goes to our own program.
TEST_F(RunnerSaverTest, WithoutTheRunnerOnlyOurOwnSaversRun)
{
    // Points PATH at a folder into which this test puts nothing, so no runner is found there. The
    // old value returns at the end of the scope.
    const ScopedEnv path("PATH", (m_dir.Path() / "empty").string());
    Saver({"KERNEL"});
    EXPECT_EQ(win::WinExec("C:\\SAVERS\\OTHER.SCR /s", win::SW_SHOWNORMAL), win::UINT(win::ERROR_BAD_FORMAT));
    EXPECT_TRUE(m_host.Starts().empty());
    // False means that no preparation was begun, so there is nothing for a caller to wait for.
    EXPECT_FALSE(win::PrepareWindowsRunner({}));

    // The file comes from the build's program folder, so the test depends on the built-in savers
    // having been made.
    const std::string builtin = testsupport::ReadFile(win::BuiltinPrograms::ProgramFolder() / "savers/STARS.SCR");
    ASSERT_FALSE(builtin.empty()) << "the build made no built-in saver files";
    WriteC("WINDOWS/STARS.SCR", builtin);
    EXPECT_GT(win::WinExec("C:\\WINDOWS\\STARS.SCR /s", win::SW_SHOWNORMAL), 32u);
    ASSERT_EQ(m_host.Starts().size(), 1u);
    EXPECT_EQ(m_host.Starts()[0].argv[0], win::BuiltinPrograms::SaverProgram().string());
    EXPECT_FALSE(win::IsRunnerSaver("C:\\WINDOWS\\STARS.SCR"));
}

// Follows the whole chain by ending one process at a time: the prefix is created, the server is
// waited for, the server is told to stay, the runner is started once for nothing, and only then
// does the waiting saver start. Each step must begin only when the one before it has ended.
TEST_F(RunnerSaverTest, TheFirstStartWaitsForThePreparationThatSharesTheWindowsDirectory)
{
    const auto saver = Saver({"KERNEL"});
    // The path is given in lower case while the file was written in capitals, so the answer must
    // not depend on case.
    EXPECT_TRUE(win::IsRunnerSaver("c:\\savers\\other.scr"));
    bool ended = false;
    ASSERT_TRUE(win::PrepareWindowsRunner([&] { ended = true; }));
    EXPECT_TRUE(win::IsWindowsRunnerPreparing());
    // The runner's own name for the Windows directory leads to ours.
    EXPECT_TRUE(std::filesystem::equivalent(Prefix() / "drive_c/windows", WindowsDir()));

    // Started meanwhile, the saver waits rather than having the runner make its prefix itself.
    EXPECT_EQ(win::WinExec("C:\\SAVERS\\OTHER.SCR /s", win::SW_SHOWNORMAL), 42u);
    ASSERT_EQ(m_host.Starts().size(), 1u);
    EXPECT_EQ(m_host.Starts()[0].argv, (std::vector<std::string>{(Runner().parent_path() / "wineboot").string(), "--init"}));
    // The sim host's processes are numbered from 1000 in the order of their starts, so the four
    // steps end as 1000 to 1003.
    m_host.Programs().EndProcess(1000);
    ASSERT_EQ(m_host.Starts().size(), 2u);
    EXPECT_EQ(m_host.Starts()[1].argv, (std::vector<std::string>{(Runner().parent_path() / "wineserver").string(), "--wait"}));
    // Writes the registry file that a real wineboot run leaves behind, before the wait for the
    // server ends.
    m_dir.Write("prefix/system.reg", "WINE REGISTRY Version 2\n");
    m_host.Programs().EndProcess(1001);
    // Then the runner is warmed, so that the saver starts at once.
    ASSERT_EQ(m_host.Starts().size(), 3u);
    EXPECT_EQ(m_host.Starts()[2].argv,
              (std::vector<std::string>{(Runner().parent_path() / "wineserver").string(), "--persistent=3600"}));
    m_host.Programs().EndProcess(1002);
    ASSERT_EQ(m_host.Starts().size(), 4u);
    EXPECT_EQ(m_host.Starts()[3].argv, (std::vector<std::string>{Runner().string(), "cmd.exe", "/c", "exit"}));
    // The callback has to wait for the warming too, not just for the prefix to exist.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(win::IsWindowsRunnerPreparing());
    // The end of the last step does two things: it calls the callback and releases the saver that
    // was held back.
    m_host.Programs().EndProcess(1003);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(win::IsWindowsRunnerPreparing());
    ASSERT_EQ(m_host.Starts().size(), 5u);
    EXPECT_EQ(m_host.Starts()[4].argv, (std::vector<std::string>{Runner().string(), saver.string(), "/s"}));
    // The set-up runs on the prefix as the savers do.
    EXPECT_EQ(m_host.Starts()[0].setting.environment, m_host.Starts()[4].setting.environment);

    // Prepared, the prefix is not prepared nor warmed again, and savers start at once.
    EXPECT_FALSE(win::PrepareWindowsRunner({}));
    EXPECT_EQ(m_host.Starts().size(), 5u);
    // Above 42 and not merely above 32, which tells a real start from one that is held back.
    EXPECT_GT(win::WinExec("C:\\SAVERS\\OTHER.SCR /s", win::SW_SHOWNORMAL), 42u);
}

// When the runner's prefix already has a Windows directory of its own, the preparation refuses and
// starts nothing, rather than replacing that directory.
TEST_F(RunnerSaverTest, APreparationIsNotDoneOverAnotherWindowsDirectoryOfTheRunner)
{
    std::filesystem::create_directories(Prefix() / "drive_c/windows");
    // Where case is ignored, the folder just made can be the machine's own Windows directory, and
    // then there is no conflict to test.
    if (std::filesystem::equivalent(Prefix() / "drive_c/windows", WindowsDir()))
        GTEST_SKIP() << "the file system ignores case";
    EXPECT_FALSE(win::PrepareWindowsRunner({}));
    EXPECT_TRUE(m_host.Starts().empty());
}

// A start counts as failed only if it ended in under 1000 ms and had no window. The cases at 999
// and 1000 pin the limit, and the one with a window at 200 ms shows that a short life alone is no
// failure.
TEST_F(RunnerSaverTest, AStartThatEndsWithinASecondWithoutAWindowFailed)
{
    MarkPrepared();
    Saver({"KERNEL"});
    struct Case {
        const char* what;
        win::DWORD livedMs;
        bool window;
        bool failed;
    };
    const Case cases[] = {
        {"ended at once", 0, false, true},
        {"ended just within the second", 999, false, true},
        {"ran its second", 1000, false, false},
        {"had a window", 200, true, false},
    };
    // The clock runs on through the cases and is never set back: they start at 5000, 5000, 5999
    // and 6999.
    win::DWORD now = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.SetTickCount(now);
        const win::UINT instance = win::WinExec("C:\\SAVERS\\OTHER.SCR /s", win::SW_SHOWNORMAL);
        ASSERT_GT(instance, 32u);
        // On the sim host the value WinExec returns is also the number by which the process is
        // ended and its windows are tied to it.
        const int pid = int(instance);
        if (c.window)
            m_host.AddWindow({win::HWND(0x7000 + pid), win::HINSTANCE(pid), "TestSaver", false, "C:\\SAVERS\\OTHER.SCR"});
        int failures = 0;
        // Registered after the start, as it needs the instance, and before the process ends, so
        // that the end can call it.
        win::OnStartFailure(instance, [&] { ++failures; });
        const hosttest::CategoryLog log("tessaly.process");
        now += c.livedMs;
        // The clock must be moved before the process ends, because its age is judged at that
        // moment.
        m_host.SetTickCount(now);
        m_host.Programs().EndProcess(pid);
        EXPECT_EQ(failures, c.failed ? 1 : 0);
        EXPECT_EQ(log.Mentioning("without a window").size(), c.failed ? 1 : 0);
    }
    // Only the runner's starts are watched.
    int failures = 0;
    // This program also ends at once and without a window, the very conditions that fail a saver,
    // but it is not started through the runner.
    ScriptC("APPS/tool");
    const win::UINT tool = win::WinExec("C:\\APPS\\TOOL", win::SW_SHOWNORMAL);
    win::OnStartFailure(tool, [&] { ++failures; });
    m_host.Programs().EndProcess(int(tool));
    EXPECT_EQ(failures, 0);
}

} // namespace
