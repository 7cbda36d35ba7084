// The desktop's screen saver on a real X display: an Xvfb of this test's own with openbox and a
// private session bus, the desktop host's saver service, the built-in savers as real processes
// started through WinExec, the tests' own Windows savers through the Windows runner on the test's
// prefix, and programs of the test's own that ask the saver not to start.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/BuiltinPrograms.h"
#include "platform/win/WindowsRunner.h"
#include "platform/host/WindowSystem.h"
#include "tests/platform/host/AwaitEvents.h"
#include "tests/support/RunnerProcesses.h"
#include "tests/support/SaverFile.h"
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
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <map>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <optional>
#include <sstream>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;

// Must agree with the screen size main asks Xvfb for, as CoversScreen measures windows against it.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The test sits through this delay in real time, so raising it lengthens the run by as much.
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

    // Moves the pointer to and fro until the condition holds (a saver may let the first moves
    // after its start pass); false when it never does.
    template <typename Condition>
    bool MoveUntil(Condition condition)
    {
        for (int i = 0; i < 20 && !condition(); ++i) {
            Xdotool({"mousemove", i % 2 ? "100" : "400", "300"});
            Await(condition, 500);
        }
        return condition();
    }

    // Runs Qt's event loop (the saver service's timer is on it) until the condition holds.
    template <typename Condition>
    bool Await(Condition condition, int milliseconds)
    {
        return hosttest::AwaitEvents(condition, milliseconds);
    }

    void Xdotool(const std::vector<std::string>& args)
    {
        // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
        // goes on with its next step.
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
        // No active window, or one without a module name, gives an empty string, so a caller that
        // polls simply sees no match yet.
        if (!active || win::GetModuleFileName(win::GetClassWord(active, win::GCW_HMODULE), module, sizeof module) <= 0)
            return {};
        return module;
    }

    bool CoversScreen(win::HWND window)
    {
        auto* geometry = xcb_get_geometry_reply(m_probe->Connection(), xcb_get_geometry(m_probe->Connection(), xcb_window_t(window)), nullptr);
        const bool covers = geometry && geometry->width >= kScreenWidth && geometry->height >= kScreenHeight;
        std::free(geometry);
        // Size alone is not enough: a window that is not mapped has a geometry too.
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
    // The service starts once the event loop runs.
    EXPECT_TRUE(Await([&] { return ServerSettings() == kHeldServerSaver; }, 5000))
        << "the server's own blanking is off while the service is in charge";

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
    // WinExec answers with 32 or more when the program was started and with a smaller error code
    // when it was not.
    ASSERT_GE(win::WinExec("C:\\WINDOWS\\SCROLL.SCR /c", win::SW_SHOWNORMAL), 32u);
    // Waits until the dialog exists and is active; keys sent earlier would go to some other
    // window.
    Xdotool({"search", "--sync", "--name", "Scrolling Text Setup", "windowactivate", "--sync"});
    // The first field, the speed, has the focus.
    Xdotool({"key", "--delay", "50", "ctrl+a", "9", "Tab", "ctrl+a"});
    // The ctrl+a before this selected the second field's old text, so typing replaces it, as the 9
    // did in the speed field.
    Xdotool({"type", "Back soon"});
    Xdotool({"key", "Return"});
    // The dialog belongs to another process that writes the file in its own time, so the file is
    // polled instead of read once.
    EXPECT_TRUE(Await([&] { return ControlIni("Screen Saver.Scrolling Text", "Text") == "Back soon"; }, 20000))
        << "CONTROL.INI has Text=" << ControlIni("Screen Saver.Scrolling Text", "Text");
    EXPECT_EQ(ControlIni("Screen Saver.Scrolling Text", "Speed"), "9");
}

// The setup dialog in the Windows 3.1 manner: OK and Cancel carry their words alone, no coloured
// picture of the desktop's theme, and the caret at the start of the first field stands one clear
// column before the digit, so that the digit does not seem to carry a second stroke.
TEST_F(ScreenSaverE2e, TheSetupDialogsButtonsCarryNoPicturesAndItsCaretStandsClearOfTheDigit)
{
    ASSERT_GE(win::WinExec("C:\\WINDOWS\\SCROLL.SCR /c", win::SW_SHOWNORMAL), 32u);
    const auto log = m_dir.Path() / "xdotool.log";
    Xdotool({"search", "--sync", "--name", "Scrolling Text Setup", "windowactivate", "--sync", "getwindowgeometry",
             "--shell"});
    QRect window;
    std::istringstream lines(testsupport::ReadFile(log));
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        const int value = equals == std::string::npos ? 0 : std::atoi(line.c_str() + equals + 1);
        if (line.starts_with("X="))
            window.moveLeft(value);
        else if (line.starts_with("Y="))
            window.moveTop(value);
        else if (line.starts_with("WIDTH="))
            window.setWidth(value);
        else if (line.starts_with("HEIGHT="))
            window.setHeight(value);
    }
    ASSERT_GT(window.width(), 50) << testsupport::ReadFile(log);
    Xdotool({"key", "Home"});
    const auto shot = [&] {
        QCoreApplication::processEvents();
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(window.adjusted(8, 24, -8, -8));
    };
    const QImage first = shot();
    ASSERT_FALSE(first.isNull());
    const auto grey = [](QColor c) { return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) < 24; };
    int coloured = 0;
    for (int y = first.height() / 2; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            coloured += !grey(first.pixelColor(x, y));
    EXPECT_EQ(coloured, 0) << "a picture on the buttons";

    // The caret blinks: two shots that differ show it in one and not in the other.
    QImage other = shot();
    for (int i = 0; i < 20 && other == first; ++i) {
        QThread::msleep(100);
        other = shot();
    }
    ASSERT_NE(other, first) << "no caret blinks";
    std::vector<int> columns;
    int rowTop = first.height();
    int rowBottom = 0;
    for (int x = 0; x < first.width(); ++x)
        for (int y = 0; y < first.height() / 2; ++y)
            if (first.pixelColor(x, y) != other.pixelColor(x, y)) {
                if (columns.empty() || columns.back() != x)
                    columns.push_back(x);
                rowTop = std::min(rowTop, y);
                rowBottom = std::max(rowBottom, y);
            }
    ASSERT_EQ(columns.size(), 1u) << "the caret is one column wide";
    const auto blackIn = [&](const QImage& image) {
        int black = 0;
        for (int y = rowTop; y <= rowBottom; ++y)
            black += image.pixelColor(columns.front(), y) == QColor(Qt::black);
        return black;
    };
    const QImage& bare = blackIn(first) < blackIn(other) ? first : other;
    for (const int x : {columns.front(), columns.front() + 1})
        for (int y = rowTop; y <= rowBottom; ++y)
            EXPECT_NE(bare.pixelColor(x, y), QColor(Qt::black)) << "the digit's ink at " << x << "," << y;
    Xdotool({"key", "Escape"});
}

// Without the runner on PATH our own savers still run, and any other saver is refused.
TEST_F(ScreenSaverE2e, WithoutTheRunnerOurSaversRunAndOthersAreRefused)
{
    // A PATH with the test's tools and without the runner.
    const auto tools = m_dir.Path() / "no-runner";
    std::filesystem::create_directories(tools);
    std::filesystem::create_symlink(*FindProgram("xdotool"), tools / "xdotool");
    const testsupport::ScopedEnv path("PATH", tools.string());
    const std::string stars = testsupport::ReadFile(m_dir.Path() / "prefix/drive_c/WINDOWS/STARS.SCR");
    std::string foreign = stars;
    foreign.replace(foreign.find("TESSALY-SAVER:"), 14, "SSMYSTIFY:xyz:");
    m_dir.Write("prefix/drive_c/WINDOWS/SSMYST.SCR", foreign);
    EXPECT_EQ(win::WinExec("C:\\WINDOWS\\SSMYST.SCR /s", win::SW_SHOWNORMAL), win::UINT(win::ERROR_BAD_FORMAT));
    EXPECT_FALSE(win::PrepareWindowsRunner({}));

    ASSERT_GE(win::WinExec("C:\\WINDOWS\\STARS.SCR /s", win::SW_SHOWNORMAL), 32u);
    win::HWND saver = 0;
    ASSERT_TRUE(Await([&] { return ActiveModule() == "C:\\WINDOWS\\STARS.SCR" && CoversScreen(saver = win::GetActiveWindow()); }, 10000))
        << "the built-in saver does not cover the screen";
    EXPECT_TRUE(MoveUntil([&] { return !m_probe->Viewable(xcb_window_t(saver)); })) << "the saver did not end";
}

// The Windows runner, as scripts/install-deps installs it, with the tests' own Windows savers.
class RunnerSaverE2e : public ScreenSaverE2e {
protected:
    void SetUp() override
    {
        ScreenSaverE2e::SetUp();
        if (IsSkipped())
            return;
        if (!win::WindowsRunner::Program())
            GTEST_SKIP() << "the Windows runner (wine) is not installed; scripts/install-deps installs it";
        if (!std::filesystem::exists(TestSavers() / "TESTSAV.SCR"))
            GTEST_SKIP() << "the tests' Windows savers were not built: i686-w64-mingw32-gcc was not there at build time";
        for (const char* saver : {"TESTSAV.SCR", "QUITSAV.SCR"})
            std::filesystem::copy_file(TestSavers() / saver, Windows() / saver);
    }

    void TearDown() override
    {
        // The warm runner's server stays for an hour: the test ends it, and with it the runner's
        // services; no other process may be left.
        if (const auto runner = win::WindowsRunner::Program())
            testsupport::EndRunner(*runner, Prefix(), testsupport::CurrentEnvironment(), m_dir.Path() / "kill.log");
        EXPECT_TRUE(Await([&] { return testsupport::RunnerProcesses(Prefix()).empty(); }, 20000))
            << "processes still run on the prefix";
        ScreenSaverE2e::TearDown();
    }

    static std::filesystem::path TestSavers() { return win::BuiltinPrograms::ProgramFolder() / "winsavers"; }
    std::filesystem::path Prefix() const { return m_dir.Path() / "prefix"; }
    std::filesystem::path Windows() const { return Prefix() / "drive_c/WINDOWS"; }

    // Prepares the prefix as the bar does, and waits for the preparation's end.
    bool Prepare()
    {
        bool ended = false;
        if (!win::PrepareWindowsRunner([&] { ended = true; }))
            return false;
        return Await([&] { return ended; }, 120000) && win::WindowsRunner::Prepared(Prefix());
    }

    // The top-level window of that X name, or 0.
    xcb_window_t Named(const std::string& name)
    {
        for (const win::HWND hwnd : m_context->Host().Windows().TopLevelWindows()) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_probe->Connection(),
                xcb_get_property(m_probe->Connection(), 0, xcb_window_t(hwnd), XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64),
                nullptr);
            const std::string title = reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                                                          std::size_t(xcb_get_property_value_length(reply)))
                                            : std::string();
            std::free(reply);
            if (title == name)
                return xcb_window_t(hwnd);
        }
        return 0;
    }
};

std::uintmax_t FolderBytes(const std::filesystem::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink())
            bytes += entry.file_size();
    return bytes;
}

// The lines of the text that are not blank, CR and LF taken off.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The runner's set-up shares our Windows directory: it may add sections and keys to WIN.INI and
// SYSTEM.INI, but every line of ours stays, in its order, and CONTROL.INI is not touched.
TEST_F(RunnerSaverE2e, TheRunnersSetUpKeepsEveryLineOfOurIniFiles)
{
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[windows]\r\nload=\r\nrun=\r\nScreenSaveActive=1\r\nScreenSaveTimeOut=300\r\n"
                                                  "\r\n[Desktop]\r\nWallpaper=C:\\WINDOWS\\ARCADE.BMP\r\nTileWallpaper=1\r\n"
                                                  "\r\n[sounds]\r\nSystemStart=C:\\WINDOWS\\TADA.WAV,Windows Start\r\n");
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TESTSAV.SCR\r\n"
                                                     "[mci]\r\nWaveAudio=mciwave.drv\r\n");
    m_dir.Write("prefix/drive_c/WINDOWS/CONTROL.INI", "[Screen Saver.Marquee]\r\nText=Back soon\r\n[current]\r\ncolor schemes=Windows Default\r\n");
    std::map<std::string, std::string> before;
    for (const char* file : {"WIN.INI", "SYSTEM.INI", "CONTROL.INI"})
        before[file] = testsupport::ReadFile(Windows() / file);
    const std::uintmax_t bytesBefore = FolderBytes(Prefix());

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Prepare()) << testsupport::ReadFile(Prefix() / "runner.log");
    const auto taken = clock.elapsed();
    const std::uintmax_t added = FolderBytes(Prefix()) - bytesBefore;
    RecordProperty("preparation_ms", int(taken));
    RecordProperty("preparation_mb", int(added >> 20));
    std::printf("the runner's prefix was prepared in %lld ms and takes %ju MB\n", static_cast<long long>(taken), added >> 20);

    EXPECT_EQ(testsupport::ReadFile(Windows() / "CONTROL.INI"), before["CONTROL.INI"]);
    for (const char* file : {"WIN.INI", "SYSTEM.INI"}) {
        SCOPED_TRACE(file);
        const std::vector<std::string> ours = Lines(before[file]);
        const std::vector<std::string> now = Lines(testsupport::ReadFile(Windows() / file));
        auto at = now.begin();
        for (const std::string& line : ours) {
            at = std::find(at, now.end(), line);
            ASSERT_NE(at, now.end()) << "gone or moved: " << line << "\n" << testsupport::ReadFile(Windows() / file);
        }
    }
    char value[256];
    win::GetPrivateProfileString("boot", "SCRNSAVE.EXE", "", value, sizeof value, "SYSTEM.INI");
    EXPECT_STREQ(value, "C:\\WINDOWS\\TESTSAV.SCR");
    // The runner keeps its output in the prefix, not in ours.
    EXPECT_TRUE(std::filesystem::exists(Prefix() / "runner.log"));
}

// On a prepared prefix our Windows saver covers the screen within a second of its start, ends on a
// pointer move, and its setup writes into our CONTROL.INI.
TEST_F(RunnerSaverE2e, OurWindowsSaverCoversTheScreenEndsOnAMoveAndItsSetupWritesControlIni)
{
    ASSERT_TRUE(Prepare()) << testsupport::ReadFile(Prefix() / "runner.log");
    Xdotool({"mousemove", "100", "100"});
    QElapsedTimer clock;
    clock.start();
    const win::UINT instance = win::WinExec("C:\\WINDOWS\\TESTSAV.SCR /s", win::SW_SHOWNORMAL);
    ASSERT_GE(instance, 32u);
    bool failed = false;
    win::OnStartFailure(win::HINSTANCE(instance), [&] { failed = true; });
    xcb_window_t saver = 0;
    ASSERT_TRUE(Await([&] { return (saver = Named("TestSaver")) != 0 && CoversScreen(saver); }, 10000))
        << "the saver does not cover the screen\n" << testsupport::ReadFile(Prefix() / "runner.log");
    EXPECT_LT(clock.elapsed(), 1000) << "the saver covered the screen late";
    // The bar's timer knows a saver runs by the active window's module.
    EXPECT_TRUE(Await([&] { return ActiveModule() == "C:\\WINDOWS\\TESTSAV.SCR"; }, 5000))
        << "the active window's module is " << ActiveModule();
    // Ended by the user within its first second, a saver that showed its window has not failed.
    Await([] { return false; }, 200);
    EXPECT_TRUE(MoveUntil([&] {
        return !m_probe->Viewable(saver) && !m_host->Programs().StillRunning(m_host->Programs().LastStarted());
    })) << "the saver did not end";
    EXPECT_FALSE(failed) << "a saver that showed its window did not fail";

    ASSERT_GE(win::WinExec("C:\\WINDOWS\\TESTSAV.SCR /c", win::SW_SHOWNORMAL), 32u);
    xcb_window_t setup = 0;
    ASSERT_TRUE(Await([&] { return (setup = Named("TestSaverSetup")) != 0 && m_probe->Viewable(setup); }, 10000))
        << "no setup window";
    EXPECT_EQ(ControlIni("Screen Saver.Test Saver", "Setting"), "written by setup")
        << testsupport::ReadFile(Windows() / "CONTROL.INI");
    Xdotool({"mousemove", "--window", std::to_string(setup), "20", "20", "click", "1"});
    EXPECT_TRUE(Await([&] { return !m_host->Programs().StillRunning(m_host->Programs().LastStarted()); }, 10000)) << "the setup did not end";
}

// A saver that cannot run is a failed start: refused before it starts when a module it imports
// is missing, reported when it ends within its first second without a window.
TEST_F(RunnerSaverE2e, ASaverThatCannotRunIsAFailedStartAndLeavesNothingRunning)
{
    ASSERT_TRUE(Prepare()) << testsupport::ReadFile(Prefix() / "runner.log");
    m_dir.Write("prefix/drive_c/WINDOWS/NEEDS.SCR", testsupport::SaverFile("SCRNSAVE : Needs", "NE", {"KERNEL", "WNSSAV2"}));
    m_dir.Write("prefix/drive_c/SAVERS/WNSSAV1.DLL", "MZ");
    m_dir.Write("prefix/drive_c/SAVERS/HAS.SCR", testsupport::SaverFile("SCRNSAVE : Has", "NE", {"KERNEL", "WNSSAV1"}));
    const std::vector<pid_t> warm = testsupport::RunnerProcesses(Prefix());
    EXPECT_EQ(win::WinExec("C:\\WINDOWS\\NEEDS.SCR /s", win::SW_SHOWNORMAL), win::UINT(win::ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(testsupport::RunnerProcesses(Prefix()), warm) << "nothing was to start";

    // Both start, and neither can run: ours ends at once, the made-up module holds no program.
    for (const char* saver : {"C:\\WINDOWS\\QUITSAV.SCR /s", "C:\\SAVERS\\HAS.SCR /s"}) {
        SCOPED_TRACE(saver);
        const win::UINT instance = win::WinExec(saver, win::SW_SHOWNORMAL);
        ASSERT_GE(instance, 32u);
        bool failed = false;
        win::OnStartFailure(win::HINSTANCE(instance), [&] { failed = true; });
        EXPECT_TRUE(Await([&] { return failed; }, 10000)) << "the start was not reported as failed";
        EXPECT_FALSE(m_host->Programs().StillRunning(m_host->Programs().LastStarted()));
    }
    EXPECT_TRUE(Await([&] { return testsupport::RunnerProcesses(Prefix()) == warm; }, 10000))
        << "a saver that could not run left a process";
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
