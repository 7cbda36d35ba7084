// The desktop's screen saver on a real X display: an Xvfb of this test's own with openbox and a
// private session bus, the desktop host's saver service, the built-in savers as real processes
// started through WinExec, and programs of the test's own that ask the saver not to start.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "tests/app/SessionBus.h"
#include "tests/platform/host/XProbe.h"
#include "tests/platform/host/XvfbApplication.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kDelaySeconds = 60;

hosttest::XvfbApplication* g_display = nullptr;
apptest::SessionBus* g_bus = nullptr;

struct ServerSaver {
    std::uint16_t timeout = 0;
    std::uint8_t preferBlanking = 0;
    std::uint8_t allowExposures = 0;
    bool operator==(const ServerSaver&) const = default;
};

// The server's saver while the service holds it: it turns on after a second and shows nothing.
constexpr ServerSaver kHeldServerSaver{1, XCB_BLANKING_NOT_PREFERRED, XCB_EXPOSURES_NOT_ALLOWED};

// A program of the test's own asking the saver not to start, in one of the ways programs do.
class SaverRequest {
public:
    explicit SaverRequest(const std::string& mode, const std::filesystem::path& log)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_out = fds[0];
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        m_child.emplace(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "saver_request_helper",
                        std::vector<std::string>{mode}, testsupport::CurrentEnvironment(), fds[1], err);
        close(fds[1]);
        close(err);
    }
    ~SaverRequest() { close(m_out); }

    // The request holds once the program says so.
    bool Held() { return m_child && Line(std::chrono::seconds(30)) == "held"; }
    // Ended the program's proper way: it gives the cookie back, resumes the server's saver, drops the lock.
    bool End()
    {
        m_child->Signal(SIGUSR1);
        return Line(std::chrono::seconds(10)) == "ended";
    }
    // Ended without a word: the program is killed.
    bool Kill()
    {
        m_child->Signal(SIGKILL);
        return m_child->WaitExit(std::chrono::seconds(10)).has_value();
    }

private:
    // The saver service works on this process's event loop, which runs while waiting.
    std::optional<std::string> Line(std::chrono::milliseconds timeout)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeout.count()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (m_child->WaitReadable(m_out, std::chrono::milliseconds(50)) != testsupport::WaitResult::TimedOut)
                return testsupport::ReadLine(m_out, std::chrono::seconds(1));
        }
        return std::nullopt;
    }

    int m_out = -1;
    std::optional<ChildProcess> m_child;
};

class ScreenSaverE2e : public ::testing::Test {
protected:
    // Made before SetUp points XDG_RUNTIME_DIR at the test's own folder, as before: the desktop
    // host's session-bus warm-up connects to the bus of the environment the test started in.
    ScreenSaverE2e()
    {
        m_context.emplace(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
        m_host = &static_cast<host::DesktopHost&>(m_context->Host());
    }

    void SetUp() override
    {
        if (!g_display->application)
            GTEST_SKIP() << g_display->missing;
        for (const char* program : {"openbox", "xdotool"})
            if (!FindProgram(program))
                GTEST_SKIP() << program << " is not installed";
        m_runtimeEnv.emplace("XDG_RUNTIME_DIR", m_runtime.Path().string());
        // The saver processes find the same prefix, as the program's own children do.
        m_prefixEnv.emplace("TESSALY_PREFIX", (m_dir.Path() / "prefix").string());
        m_probe = std::make_unique<hosttest::XProbe>(g_display->xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
        m_probe->Watch(m_probe->Root()); // the manager announces itself on the root
        if (!m_probe->WindowManagerRuns()) {
            // The display's access rights as this test has them, a home of its own for the manager.
            std::vector<std::string> environment = testsupport::CurrentEnvironment();
            std::erase_if(environment, [](const std::string& v) { return v.starts_with("HOME="); });
            environment.push_back("HOME=" + m_dir.Path().string());
            m_windowManager = std::make_unique<ChildProcess>(*FindProgram("openbox"), std::vector<std::string>{"--sm-disable"},
                                                             environment, m_dir.Path() / "openbox.log");
            ASSERT_TRUE(m_probe->AwaitWindowManager(std::chrono::seconds(20)))
                << testsupport::ReadFile(m_dir.Path() / "openbox.log");
        }
    }

    void TearDown() override
    {
        m_context.reset();
    }

    // Runs Qt's event loop (the saver service's timer is on it) until the condition holds.
    template <typename Condition>
    bool Await(Condition condition, int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return condition();
    }

    void Xdotool(const std::vector<std::string>& args)
    {
        ASSERT_EQ(testsupport::RunXdotool(args, testsupport::CurrentEnvironment(), m_dir.Path() / "xdotool.log"), 0)
            << testsupport::ReadFile(m_dir.Path() / "xdotool.log");
    }

    ServerSaver ServerSettings()
    {
        auto* reply = xcb_get_screen_saver_reply(m_probe->Connection(), xcb_get_screen_saver(m_probe->Connection()), nullptr);
        ServerSaver settings{reply ? reply->timeout : std::uint16_t(0xFFFF), reply ? reply->prefer_blanking : std::uint8_t(0xFF),
                             reply ? reply->allow_exposures : std::uint8_t(0xFF)};
        std::free(reply);
        return settings;
    }

    // Whether the saver is the active window, as the bar's timer sees it.
    bool SaverShows() { return ActiveModule() == "C:\\WINDOWS\\STARS.SCR"; }

    // A request of this kind holds through three delays and no saver starts; then it ends as given,
    // and the saver starts one delay later.
    void HoldThenEnd(const std::string& mode, bool properly)
    {
        constexpr int kDelay = 6;
        ASSERT_TRUE(win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\STARS.SCR", "SYSTEM.INI"));
        Xdotool({"mousemove", "100", "100"});
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, kDelay, nullptr, 0));
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));
        SaverRequest request(mode, m_dir.Path() / "request.log");
        ASSERT_TRUE(request.Held()) << testsupport::ReadFile(m_dir.Path() / "request.log");
        EXPECT_FALSE(Await([&] { return SaverShows(); }, 3 * kDelay * 1000)) << "a saver started while a request held";

        QElapsedTimer sinceEnd;
        sinceEnd.start();
        ASSERT_TRUE(properly ? request.End() : request.Kill()) << testsupport::ReadFile(m_dir.Path() / "request.log");
        ASSERT_TRUE(Await([&] { return SaverShows(); }, (kDelay + 15) * 1000)) << "no saver after the request ended";
        EXPECT_GE(sinceEnd.elapsed(), kDelay * 1000 - 500) << "the delay did not count again from the request's end";
        Xdotool({"mousemove", "400", "300"});
        EXPECT_TRUE(Await([&] { return !SaverShows(); }, 10000)) << "the saver did not end";
        ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
    }

    // The active window's module as the bar's timer asks for it.
    std::string ActiveModule()
    {
        char module[260] = {};
        const win::HWND active = win::GetActiveWindow();
        if (!active || win::GetModuleFileName(win::GetClassWord(active, win::GCW_HMODULE), module, sizeof module) <= 0)
            return {};
        return module;
    }

    bool CoversScreen(win::HWND window)
    {
        auto* geometry = xcb_get_geometry_reply(m_probe->Connection(), xcb_get_geometry(m_probe->Connection(), xcb_window_t(window)), nullptr);
        const bool covers = geometry && geometry->width >= kScreenWidth && geometry->height >= kScreenHeight;
        std::free(geometry);
        return covers && m_probe->Viewable(xcb_window_t(window));
    }

    std::string ControlIni(const char* section, const char* key)
    {
        char value[256];
        win::GetPrivateProfileString(section, key, "", value, sizeof value, "CONTROL.INI");
        return value;
    }

    testsupport::TempDir m_dir;
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::optional<testsupport::ScopedEnv> m_runtimeEnv;
    std::optional<testsupport::ScopedEnv> m_prefixEnv;
    std::optional<platform::PlatformContext> m_context;
    host::DesktopHost* m_host = nullptr;
    std::unique_ptr<hosttest::XProbe> m_probe;
    std::unique_ptr<ChildProcess> m_windowManager;
};

TEST_F(ScreenSaverE2e, TheSaverStartsAfterTheIdleDelayCoversTheScreenAndEndsOnAPointerMove)
{
    ASSERT_TRUE(win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\STARS.SCR", "SYSTEM.INI"));
    const ServerSaver before = ServerSettings();
    ASSERT_NE(before.timeout, 0) << "Xvfb blanks by itself unless told otherwise";

    // The user's window, which has the focus before the saver and gets it back after.
    QWidget window;
    window.resize(300, 200);
    window.show();
    const auto own = xcb_window_t(window.winId());
    ASSERT_TRUE(Await([&] { return win::GetActiveWindow() == own; }, 10000)) << "the window manager gave no focus";

    // The user's last input, from which the idle time counts.
    Xdotool({"mousemove", "100", "100"});
    QElapsedTimer idle;
    idle.start();
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, kDelaySeconds, nullptr, 0));
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));
    EXPECT_EQ(ServerSettings(), kHeldServerSaver) << "the server's own blanking is off while the service is in charge";

    ASSERT_TRUE(Await([&] { return ActiveModule() == "C:\\WINDOWS\\STARS.SCR"; }, (kDelaySeconds + 30) * 1000))
        << "no saver became the active window; active module: " << ActiveModule();
    EXPECT_GE(idle.elapsed(), kDelaySeconds * 1000 - 1000) << "the saver started before the delay was over";
    const win::HWND saver = win::GetActiveWindow();
    EXPECT_TRUE(Await([&] { return CoversScreen(saver); }, 10000)) << "the saver does not cover the screen";

    Xdotool({"mousemove", "400", "300"});
    EXPECT_TRUE(Await([&] { return !m_probe->Viewable(xcb_window_t(saver)); }, 10000)) << "the saver did not end";
    EXPECT_TRUE(Await([&] { return win::GetActiveWindow() == own; }, 10000)) << "the bar still sees a saver: " << ActiveModule();

    EXPECT_EQ(ServerSettings(), kHeldServerSaver) << "still held after a saver has run";
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_EQ(ServerSettings(), before) << "switched off, the server's blanking comes back";
}

// A program's inhibit on the session bus, served by the saver service itself: no saver while the
// program holds its cookie, one a delay after it gives it back or leaves the bus.
TEST_F(ScreenSaverE2e, NoSaverStartsWhileAProgramHoldsAnInhibitOnTheSessionBus)
{
    for (const bool properly : {true, false}) {
        SCOPED_TRACE(properly ? "given back" : "the program ended");
        HoldThenEnd("inhibit", properly);
    }
}

// XScreenSaverSuspend, as video players call it: ended by the call or by the client's end.
TEST_F(ScreenSaverE2e, NoSaverStartsWhileAClientSuspendsTheServersSaver)
{
    for (const bool properly : {true, false}) {
        SCOPED_TRACE(properly ? "resumed" : "the program ended");
        HoldThenEnd("suspend", properly);
    }
}

// A logind idle lock, from a stand-in logind on the private bus the service is pointed at.
TEST_F(ScreenSaverE2e, NoSaverStartsWhileLogindHoldsAnIdleLock)
{
    const testsupport::ScopedEnv login1("TESSALY_LOGIN1_BUS", g_bus->Address());
    HoldThenEnd("login1", true);
}

// A click on the clock is the user's own request: the saver starts at once, inhibit or not.
TEST_F(ScreenSaverE2e, TheScreenSaveCommandStartsTheSaverWhileAProgramAsksToWait)
{
    ASSERT_TRUE(win::WritePrivateProfileString("boot", "SCRNSAVE.EXE", "C:\\WINDOWS\\STARS.SCR", "SYSTEM.INI"));
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, 60, nullptr, 0));
    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, 0));
    SaverRequest inhibit("inhibit", m_dir.Path() / "inhibit.log");
    SaverRequest suspend("suspend", m_dir.Path() / "suspend.log");
    ASSERT_TRUE(inhibit.Held()) << testsupport::ReadFile(m_dir.Path() / "inhibit.log");
    ASSERT_TRUE(suspend.Held()) << testsupport::ReadFile(m_dir.Path() / "suspend.log");
    // What the bar's clock click comes to: SC_SCREENSAVE's default processing.
    ASSERT_GE(win::StartScreenSaver(), 32u);
    EXPECT_TRUE(Await([&] { return SaverShows(); }, 10000)) << "the saver did not start";
    // Away from where the tests before left the pointer, so that it moves.
    Xdotool({"mousemove", "250", "250"});
    EXPECT_TRUE(Await([&] { return !SaverShows(); }, 10000)) << "the saver did not end";
}

TEST_F(ScreenSaverE2e, SetupOpensTheSaversDialogAndItsOkWritesControlIni)
{
    ASSERT_GE(win::WinExec("C:\\WINDOWS\\SCROLL.SCR /c", win::SW_SHOWNORMAL), 32u);
    Xdotool({"search", "--sync", "--name", "Scrolling Text Setup", "windowactivate", "--sync"});
    // The first field, the speed, has the focus.
    Xdotool({"key", "--delay", "50", "ctrl+a", "9", "Tab", "ctrl+a"});
    Xdotool({"type", "Back soon"});
    Xdotool({"key", "Return"});
    EXPECT_TRUE(Await([&] { return ControlIni("Screen Saver.Scrolling Text", "Text") == "Back soon"; }, 20000))
        << "CONTROL.INI has Text=" << ControlIni("Screen Saver.Scrolling Text", "Text");
    EXPECT_EQ(ControlIni("Screen Saver.Scrolling Text", "Speed"), "9");
}

TEST_F(ScreenSaverE2e, OtherWindowsProgramsAreRefusedWithoutWine)
{
    if (FindProgram("wine"))
        GTEST_SKIP() << "wine is installed";
    const std::string stars = testsupport::ReadFile(m_dir.Path() / "prefix/drive_c/WINDOWS/STARS.SCR");
    std::string foreign = stars;
    foreign.replace(foreign.find("TESSALY-SAVER:"), 14, "SSMYSTIFY:xyz:");
    m_dir.Write("prefix/drive_c/WINDOWS/SSMYST.SCR", foreign);
    EXPECT_LT(win::WinExec("C:\\WINDOWS\\SSMYST.SCR /s", win::SW_SHOWNORMAL), 32u);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    std::optional<hosttest::XvfbApplication> display;
    std::optional<testsupport::TempDir> busDir;
    std::optional<apptest::SessionBus> bus;
    std::optional<testsupport::ScopedEnv> busEnv;
    if (!GTEST_FLAG_GET(list_tests)) {
        // The session bus first, so that every connection of this process is to it.
        busDir.emplace();
        bus.emplace(busDir->Path(), testsupport::CurrentEnvironment(), busDir->Path() / "bus.log");
        if (!bus->Ready()) {
            std::fprintf(stderr, "no session bus: %s\n", testsupport::ReadFile(busDir->Path() / "bus.log").c_str());
            return 1;
        }
        busEnv.emplace("DBUS_SESSION_BUS_ADDRESS", bus->Address());
        g_bus = &*bus;
        display.emplace(argc, argv, "800x600x24");
        g_display = &*display;
    }
    return RUN_ALL_TESTS();
}
