// The saver service in a Wayland session: a headless sway of the test's own with XWayland, the
// desktop host on XWayland as the bar is, and a Wayland-native window of the test's own typed
// into by the compositor's virtual keyboard. XWayland's X server never sees that typing, so
// only the compositor's idle protocol can tell that the user is busy.
#include "platform/context/PlatformContext.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/WaylandIdleTime.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/platform/host/AwaitEvents.h"
#include "tests/platform/host/HeadlessSway.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <list>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;
using testsupport::ScopedEnv;
using hosttest::AwaitEvents;

// Seconds, as SYSTEM.INI's ScreenSaveTimeOut holds them: shorter than the dialog offers, so the
// test stays short.
constexpr int kDelaySeconds = 4;

class WaylandSaverE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"sway", "wtype"})
            if (!FindProgram(program))
                GTEST_SKIP() << program << " is not installed";
        m_sway = std::make_unique<hosttest::HeadlessSway>(m_dir.Path() / "sway.log");
        ASSERT_TRUE(m_sway->Ready()) << m_sway->Failure();
        m_environment.emplace_back("WAYLAND_DISPLAY", m_sway->WaylandDisplay().string());
        m_environment.emplace_back("DISPLAY", m_sway->XDisplay());
        m_environment.emplace_back("XDG_RUNTIME_DIR", m_runtime.Path().string());
        m_environment.emplace_back("XDG_CURRENT_DESKTOP", std::nullopt);
        m_environment.emplace_back("XDG_SESSION_TYPE", std::nullopt);
        m_environment.emplace_back("TESSALY_PREFIX", (m_dir.Path() / "prefix").string());
        m_context.emplace(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
        m_host = &static_cast<host::DesktopHost&>(m_context->Host());
    }

    void TearDown() override
    {
        if (m_host && m_host->Programs().LastStarted() > 0)
            ChildProcess saver(m_host->Programs().LastStarted());
        m_context.reset();
    }

    // A program started by the service; its command line is read as soon as it is seen, as a
    // saver may end before the test looks again.
    bool SaverStarted()
    {
        const pid_t started = m_host->Programs().LastStarted();
        if (started > 0 && m_savedCommand.empty())
            m_savedCommand = testsupport::ReadFile("/proc/" + std::to_string(started) + "/cmdline");
        return started > 0;
    }

    // One key through a virtual keyboard of its own; the compositor counts it as input wherever
    // the focus is.
    void PressKey()
    {
        ChildProcess wtype(*FindProgram("wtype"), {"k"}, testsupport::CurrentEnvironment(), m_dir.Path() / "wtype.log");
        ASSERT_EQ(wtype.WaitExit(std::chrono::seconds(10)), 0) << testsupport::ReadFile(m_dir.Path() / "wtype.log");
    }

    testsupport::TempDir m_dir;
    std::string m_savedCommand;
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::unique_ptr<hosttest::HeadlessSway> m_sway;
    std::list<ScopedEnv> m_environment;
    std::optional<platform::PlatformContext> m_context;
    host::DesktopHost* m_host = nullptr;
};

TEST_F(WaylandSaverE2e, TypingInAWaylandWindowKeepsTheSaverOffAndItStartsOneDelayAfterTheTypingStops)
{
    const auto target = std::filesystem::path(std::getenv("TESSALY_TEST_BIN")) / "wayland_typing_target";
    const auto targetLog = m_dir.Path() / "target.log";
    ChildProcess window(target, {}, testsupport::CurrentEnvironment(), targetLog);
    ASSERT_TRUE(AwaitEvents([&] { return testsupport::ReadFile(targetLog).find("shown\n") != std::string::npos; }, 20000))
        << testsupport::ReadFile(targetLog);
    // Mapped by the compositor, which gives a new window the focus.
    ASSERT_TRUE(AwaitEvents([&] { return m_sway->Message({"-t", "get_tree"}).value_or("").find("Wayland typing target") != std::string::npos; },
                      20000));

    ASSERT_TRUE(win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\STARS.SCR", "SYSTEM.INI"));
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, kDelaySeconds, nullptr, 0));
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));

    // Typing for two delays, a key a second, through one virtual keyboard: no saver. Its first
    // key waits for the keyboard's arrival to reach the window.
    std::vector<std::string> keys{"-s", "300"};
    for (int second = 0; second < 2 * kDelaySeconds; ++second)
        keys.insert(keys.end(), {"a", "-s", "1000"});
    keys.resize(keys.size() - 2);
    ChildProcess typing(*FindProgram("wtype"), keys, testsupport::CurrentEnvironment(), m_dir.Path() / "wtype.log");
    EXPECT_FALSE(AwaitEvents([&] { return SaverStarted() || typing.WaitExit(std::chrono::milliseconds(0)); }, 30000) && SaverStarted())
        << "a saver started while the user typed";
    ASSERT_EQ(typing.WaitExit(std::chrono::seconds(5)), 0) << testsupport::ReadFile(m_dir.Path() / "wtype.log");
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    const std::string typed = "key " + std::to_string(2 * kDelaySeconds) + "\n";
    EXPECT_TRUE(AwaitEvents([&] { return testsupport::ReadFile(targetLog).find(typed) != std::string::npos; }, 2000))
        << "the typing did not reach the Wayland window: " << testsupport::ReadFile(targetLog);

    ASSERT_TRUE(AwaitEvents([&] { return SaverStarted(); }, (kDelaySeconds + 10) * 1000)) << "no saver after the typing stopped";
    EXPECT_GE(sinceLastKey.elapsed(), kDelaySeconds * 1000 - 500) << "the saver started before the delay was over";
    EXPECT_NE(m_savedCommand.find("/s"), std::string::npos) << "not the saver: " << m_savedCommand;
}

TEST_F(WaylandSaverE2e, TheCompositorTellsEachIdlePeriodAndEachReturnAndTheNewDelayOnceItChanges)
{
    host::WaylandIdleTime idle;
    ASSERT_TRUE(idle.Usable());
    EXPECT_STREQ(idle.Name(), "org_kde_kwin_idle") << "sway 1.7 offers only this one";
    int changes = 0;
    idle.Watch(1500, [&] { ++changes; });

    QElapsedTimer sinceKey;
    for (int period = 1; period <= 2; ++period) {
        SCOPED_TRACE(period);
        PressKey();
        sinceKey.start();
        ASSERT_TRUE(AwaitEvents([&] { return changes == 2 * period - 1; }, 10000)) << "no idle period told";
        EXPECT_GE(sinceKey.elapsed(), 1400);
        EXPECT_GE(idle.IdleMs().value_or(0), 1500u);
        PressKey();
        ASSERT_TRUE(AwaitEvents([&] { return changes == 2 * period; }, 5000)) << "the return was not told";
        EXPECT_EQ(idle.IdleMs(), std::nullopt);
    }

    // A longer delay replaces the notification: nothing at the old delay, told at the new one.
    idle.Watch(3000, [&] { ++changes; });
    sinceKey.start();
    ASSERT_TRUE(AwaitEvents([&] { return changes == 5; }, 10000)) << "no idle period told at the new delay";
    EXPECT_GE(sinceKey.elapsed(), 2900) << "told at the old delay";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
