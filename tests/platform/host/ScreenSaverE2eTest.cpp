// The desktop's screen saver on a real X display: an Xvfb of this test's own with openbox, the
// desktop host's saver service, and the built-in savers as real processes started through WinExec.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "tests/platform/host/AwaitEvents.h"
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

#include <memory>
#include <sstream>
#include <optional>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kDelaySeconds = 60;

hosttest::XvfbApplication* g_display = nullptr;

struct ServerSaver {
    std::uint16_t timeout = 0;
    bool operator==(const ServerSaver&) const = default;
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
        return hosttest::AwaitEvents(condition, milliseconds);
    }

    void Xdotool(const std::vector<std::string>& args)
    {
        ASSERT_EQ(testsupport::RunXdotool(args, testsupport::CurrentEnvironment(), m_dir.Path() / "xdotool.log"), 0)
            << testsupport::ReadFile(m_dir.Path() / "xdotool.log");
    }

    ServerSaver ServerSettings()
    {
        auto* reply = xcb_get_screen_saver_reply(m_probe->Connection(), xcb_get_screen_saver(m_probe->Connection()), nullptr);
        ServerSaver settings{reply ? reply->timeout : std::uint16_t(0xFFFF)};
        std::free(reply);
        return settings;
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
    // The service starts once the event loop runs.
    EXPECT_TRUE(Await([&] { return ServerSettings().timeout == 0; }, 5000))
        << "the server's own blanking is off while the service is in charge";

    ASSERT_TRUE(Await([&] { return ActiveModule() == "C:\\WINDOWS\\STARS.SCR"; }, (kDelaySeconds + 30) * 1000))
        << "no saver became the active window; active module: " << ActiveModule();
    EXPECT_GE(idle.elapsed(), kDelaySeconds * 1000 - 1000) << "the saver started before the delay was over";
    const win::HWND saver = win::GetActiveWindow();
    EXPECT_TRUE(Await([&] { return CoversScreen(saver); }, 10000)) << "the saver does not cover the screen";

    Xdotool({"mousemove", "400", "300"});
    EXPECT_TRUE(Await([&] { return !m_probe->Viewable(xcb_window_t(saver)); }, 10000)) << "the saver did not end";
    EXPECT_TRUE(Await([&] { return win::GetActiveWindow() == own; }, 10000)) << "the bar still sees a saver: " << ActiveModule();

    ASSERT_TRUE(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0));
    EXPECT_EQ(ServerSettings(), before) << "switched off, the server's blanking comes back";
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
    if (!GTEST_FLAG_GET(list_tests)) {
        display.emplace(argc, argv, "800x600x24");
        g_display = &*display;
    }
    return RUN_ALL_TESTS();
}
