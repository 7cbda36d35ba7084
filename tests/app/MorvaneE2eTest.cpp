// The real program on a real X server of its own (an Xvfb without a window manager): started,
// looked at, poked with xdotool and ended, as a user would.
#include "tests/platform/host/XProbe.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/platform/vcl/Win31Pictures.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoweredPanelFaults.h"
#include "tests/support/Eventually.h"
#include "tests/support/RunnerProcesses.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::Eventually;
using testsupport::kWait;

std::filesystem::path Bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }


class MorvaneE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool", "import"})
            if (!testsupport::FindProgram(program))
                GTEST_SKIP() << program << " is not installed";
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*testsupport::FindProgram("Xvfb"), "800x600x24",
                                                         m_dir.Path() / "xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        m_runtime = std::make_unique<testsupport::RuntimeFolder>(m_dir.Path() / "run");
        m_env = testsupport::ProgramEnvironment(m_xvfb->Name(), m_dir.Path() / "prefix", m_runtime->Path(), m_dir.Path());
        m_probe = std::make_unique<hosttest::XProbe>(m_xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
    }

    void TearDown() override
    {
        m_runtime.reset(); // the Program Manager stand-in the bar started ends with the test
        m_probe.reset();
        m_xvfb.reset();
    }

    // Another program's window, moved over the bar and activated: the help viewer.
    // A program of the test; its output goes to the log, shared by all of them.
    std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program, const std::vector<std::string>& args = {})
    {
        return std::make_unique<ChildProcess>(program, args, m_env, Log());
    }

    // Runs a tool on the display to its end; its exit code.
    std::optional<int> Run(const std::string& tool, const std::vector<std::string>& args)
    {
        return Start(testsupport::FindProgram(tool).value_or(tool), args)->WaitExit(kWait);
    }

    // The bar, once up, with another program's window (the help viewer) moved over it and raised.
    struct CoveredBar {
        std::unique_ptr<ChildProcess> viewer;
        xcb_window_t bar = 0;
        xcb_window_t cover = 0; // 0 when the other window never got above the bar
    };
    CoveredBar CoverTheBar()
    {
        CoveredBar covered;
        if (!Eventually([this] { return FindBar().has_value(); }))
            return covered;
        covered.bar = m_probe->TopLevelOf(*FindBar());
        covered.viewer = Start(Bin() / "winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()});
        Xdotool({"search", "--sync", "--name", "Tessaly Help", "windowmove", "%@", "0", "0", "windowraise", "%@"});
        Eventually([&] { return (covered.cover = WindowAbove(covered.bar)) != 0; });
        return covered;
    }

    // A viewable top-level window stacked above the given one, or 0.
    xcb_window_t WindowAbove(xcb_window_t window)
    {
        xcb_window_t above = 0;
        for (xcb_window_t w : m_probe->Stacking())
            if (w != window && m_probe->Viewable(w) && m_probe->IsAbove(w, window))
                above = w;
        return above;
    }

    std::filesystem::path Log() const { return m_dir.Path() / "programs.log"; }

    std::unique_ptr<ChildProcess> StartMorvane() { return Start(Bin() / "morvane"); }

    // The bar's X window: the one whose WM_CLASS is TLaunchFrm.
    std::optional<xcb_window_t> FindBar() { return FindByClass("TLaunchFrm"); }

    // The window of that WM_CLASS name or class: a top-level one, or a viewable one in a frame.
    std::optional<xcb_window_t> FindByClass(const std::string& name)
    {
        for (xcb_window_t top : m_probe->Stacking()) {
            for (xcb_window_t w : {top}) {
                if (HasClass(w, name))
                    return w;
            }
            // Under the window manager the client sits inside its frame.
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_probe->Connection(),
                                                                xcb_query_tree(m_probe->Connection(), top), nullptr);
            if (!tree)
                continue;
            std::optional<xcb_window_t> found;
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                if (HasClass(children[i], name) && m_probe->Viewable(children[i]))
                    found = children[i];
            free(tree);
            if (found)
                return found;
        }
        return std::nullopt;
    }

    bool HasClass(xcb_window_t w, const std::string& name)
    {
        auto* c = m_probe->Connection();
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
        if (!reply)
            return false;
        const std::string value(static_cast<const char*>(xcb_get_property_value(reply)),
                                std::size_t(xcb_get_property_value_length(reply)));
        free(reply);
        // res_name NUL res_class NUL
        return value.find(name + '\0') != std::string::npos;
    }

    // Mapped, which the bar is only once it hears the machine's end request.
    bool BarShown()
    {
        const auto bar = FindBar();
        return bar && m_probe->Viewable(*bar);
    }

    int CountBars()
    {
        int count = 0;
        for (xcb_window_t top : m_probe->Stacking()) {
            if (HasClass(top, "TLaunchFrm") && m_probe->Viewable(top))
                ++count;
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_probe->Connection(),
                                                                xcb_query_tree(m_probe->Connection(), top), nullptr);
            if (!tree)
                continue;
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                if (HasClass(children[i], "TLaunchFrm") && m_probe->Viewable(children[i]))
                    ++count;
            free(tree);
        }
        return count;
    }

    QImage Screenshot(const std::string& name)
    {
        const auto path = m_dir.Path() / name;
        EXPECT_EQ(Run("import", {"-window", "root", path.string()}), 0);
        // Kept for a look by eye in the test's working folder: CTest runs it in its folder of the
        // build (build/release/tests/app), away from the programs.
        std::error_code ec;
        std::filesystem::create_directories("screenshots", ec);
        std::filesystem::copy_file(path, std::filesystem::path("screenshots") / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return QImage(QString::fromStdString(path.string()));
    }

    // A screenshot once the bar is up and drawn (the grey control-menu box at its top-left); a
    // null image when it never is.
    QImage DrawnBar(const std::string& name)
    {
        QImage shot;
        const bool drawn = Eventually([this] { return FindBar().has_value(); }) && Eventually([&] {
            shot = Screenshot(name);
            return !shot.isNull() && shot.pixelColor(10 + 3, 10 + 3) == QColor(192, 192, 192);
        });
        return drawn ? shot : QImage();
    }

    // Opens the configuration dialog from the bar's system menu, as a user does with the mouse and
    // the keys; the dialog's first picture, or a null image when it is never drawn.
    QImage OpenConfiguration(const QImage& before)
    {
        // "Configuration..." is the fourth item from the menu's end; every item below it is enabled, so Up reaches it.
        Xdotool({"mousemove", "19", "19", "click", "1"});
        if (!Eventually([&] { return Screenshot("config-menu.png").pixelColor(120, 60) != before.pixelColor(120, 60); })) {
            ADD_FAILURE() << "no menu opened";
            return {};
        }
        Xdotool({"key", "Up", "Up", "Up", "Up"});
        Screenshot("config-menu-item.png");
        Xdotool({"key", "Return"});
        Xdotool({"search", "--sync", "--name", "^Configuration$"});
        QImage dialog;
        const bool drawn = Eventually([&] {
            dialog = Screenshot("config-dialog.png");
            return dialog.pixelColor(400, 130) != before.pixelColor(400, 130);
        });
        return drawn ? dialog : QImage();
    }

    // The configuration dialog's first picture, opened once the started bar is drawn; a null
    // image, with the failure said, when either never shows.
    QImage BarThenConfiguration(const std::string& barShot)
    {
        const QImage before = DrawnBar(barShot);
        if (before.isNull()) {
            ADD_FAILURE() << "the bar is not drawn";
            return {};
        }
        return OpenConfiguration(before);
    }

    void Xdotool(const std::vector<std::string>& args) { EXPECT_EQ(testsupport::RunXdotool(args, m_env, Log()), 0); }

    std::string SettingsText() { return WindowsFileText("MORVANE.INI"); }

    // A file of the prefix's Windows folder, whatever the case of its name on disk.
    std::string WindowsFileText(const char* file)
    {
        const auto windows = m_dir.Path() / "prefix/drive_c/WINDOWS";
        for (const std::string& name : testsupport::FolderEntries(windows))
            if (strcasecmp(name.c_str(), file) == 0)
                return testsupport::ReadFile(windows / name);
        return {};
    }

    // The bar under openbox (or with no window manager at all) with these settings and saver list,
    // and SYSTEM.INI naming STARS.SCR as the saver; the openbox process is kept in `openbox`.
    // nullptr when the bar never showed.
    std::unique_ptr<ChildProcess> StartBarWithSavers(const std::string& windowSettings, const std::string& savers,
                                                     std::unique_ptr<ChildProcess>& openbox, bool windowManager = true)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    "[WindowSettings]\r\n" + windowSettings + "[ScreenSaver]\r\n" + savers);
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI",
                    "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=C:\\WINDOWS\\STARS.SCR\r\n");
        if (windowManager && !(openbox = StartOpenbox()))
            return nullptr;
        auto morvane = StartMorvane();
        if (!Eventually([this] { return BarShown(); })) {
            ADD_FAILURE() << "the bar did not show\n" << testsupport::ReadFile(Log());
            return nullptr;
        }
        return morvane;
    }

    // A left click in the middle of the clock panel, the client area's first 39 by 36 pixels below
    // the bar's own 1-pixel border and 20-pixel caption.
    void ClickTheClock() { Xdotool({"mousemove", "--window", std::to_string(*FindBar()), "20", "39", "click", "1"}); }

    // A viewable top-level window as large as the screen, or 0.
    xcb_window_t ScreenCover()
    {
        for (xcb_window_t w : m_probe->Stacking()) {
            const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> geometry(
                xcb_get_geometry_reply(m_probe->Connection(), xcb_get_geometry(m_probe->Connection(), w), nullptr), free);
            if (geometry && geometry->width >= 800 && geometry->height >= 600 && m_probe->Viewable(w))
                return w;
        }
        return 0;
    }

    // The argument vectors of the running processes of `program` (in Bin()) that `parent` started.
    std::vector<std::vector<std::string>> ChildArguments(pid_t parent, const std::string& program)
    {
        std::vector<std::vector<std::string>> children;
        for (const std::string& name : testsupport::FolderEntries("/proc")) {
            if (name.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::error_code ec;
            if (std::filesystem::read_symlink("/proc/" + name + "/exe", ec) != Bin() / program)
                continue;
            // The fourth field of stat, after the parenthesised command name, is the parent.
            const std::string stat = testsupport::ReadFile("/proc/" + name + "/stat");
            const auto close = stat.rfind(')');
            int ppid = 0;
            if (close == std::string::npos || std::sscanf(stat.c_str() + close + 1, " %*c %d", &ppid) != 1
                || ppid != parent)
                continue;
            std::vector<std::string> argv;
            std::istringstream cmdline(testsupport::ReadFile("/proc/" + name + "/cmdline"));
            for (std::string argument; std::getline(cmdline, argument, '\0');)
                argv.push_back(argument);
            children.push_back(argv);
        }
        return children;
    }

    // The running saver processes the program started.
    int SaverChildren(pid_t parent) { return int(ChildArguments(parent, "tessaly-saver").size()); }

    // Openbox on the test's display, managing the windows mapped from now on; nullptr when it
    // could not start.
    std::unique_ptr<ChildProcess> StartOpenbox()
    {
        const auto program = testsupport::FindProgram("openbox");
        if (!program) {
            ADD_FAILURE() << "openbox is not installed";
            return nullptr;
        }
        // The manager announces itself on the root.
        m_probe->Watch(m_probe->Root());
        auto openbox = Start(*program, {"--sm-disable"});
        if (!m_probe->AwaitWindowManager(kWait)) {
            ADD_FAILURE() << "openbox did not start:\n" << testsupport::ReadFile(Log());
            return nullptr;
        }
        return openbox;
    }

    // The bar at (60, 50) with one launch button whose icon loads, once it is shown (framed,
    // under a manager) and has grown by the button; nullptr when it did not get there.
    std::unique_ptr<ChildProcess> StartBarWithAButton(bool framed)
    {
        QImage blue(32, 32, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 255));
        std::filesystem::create_directories(m_dir.Path() / "prefix/drive_c");
        EXPECT_TRUE(blue.save(QString::fromStdString((m_dir.Path() / "prefix/drive_c/MARKER.PNG").string())));
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    "[WindowSettings]\r\nTop=50\r\nLeft=60\r\n[LaunchBtns]\r\n"
                    "Launch(0)=\"Marker\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\,C:\\MARKER.PNG,0,0,0,0,0\r\n");
        auto morvane = StartMorvane();
        int height = 0;
        const bool grown = Eventually([&] {
            const auto bar = FindBar();
            if (!bar || !m_probe->Viewable(*bar) || (framed && m_probe->TopLevelOf(*bar) == *bar))
                return false;
            const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> geometry(
                xcb_get_geometry_reply(m_probe->Connection(), xcb_get_geometry(m_probe->Connection(), *bar), nullptr),
                free);
            height = geometry ? geometry->height : 0;
            // The border, the 18-pixel caption and its line, the button's 38 pixels, the border.
            return height == 1 + 18 + 1 + 38 + 1;
        });
        if (!grown) {
            ADD_FAILURE() << "the bar did not grow by its button: " << height << " high\n" << testsupport::ReadFile(Log());
            return nullptr;
        }
        return morvane;
    }

    // Moved as a user's tool moves it, until the screen shows it there.
    bool MoveBar(std::pair<int, int> to)
    {
        const xcb_window_t bar = *FindBar();
        Xdotool({"windowmove", std::to_string(bar), std::to_string(to.first), std::to_string(to.second)});
        const bool moved = Eventually([&] {
            xcb_connection_t* conn = m_probe->Connection();
            const std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void*)> at(
                xcb_translate_coordinates_reply(conn, xcb_translate_coordinates(conn, bar, m_probe->Root(), 0, 0),
                                                nullptr),
                free);
            return at && std::pair<int, int>(at->dst_x, at->dst_y) == to;
        });
        EXPECT_TRUE(moved) << "the bar did not move";
        return moved;
    }

    // The bar has handled every event sent to it before once it answers a window manager's ping
    // sent after them; the answer goes to the root.
    bool PingBar()
    {
        xcb_connection_t* conn = m_probe->Connection();
        const xcb_window_t bar = *FindBar();
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, m_probe->Root(), XCB_CW_EVENT_MASK, &mask);
        constexpr std::uint32_t kStamp = 4242;
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = bar;
        ping.type = m_probe->Atom("WM_PROTOCOLS");
        ping.data.data32[0] = m_probe->Atom("_NET_WM_PING");
        ping.data.data32[1] = kStamp;
        ping.data.data32[2] = bar;
        xcb_send_event(conn, 0, bar, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ping));
        xcb_flush(conn);
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::unique_ptr<xcb_generic_event_t, void (*)(void*)> event(xcb_poll_for_event(conn), free);
            if (!event) {
                std::this_thread::sleep_for(10ms);
                continue;
            }
            const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE && answer->data.data32[1] == kStamp
                && answer->data.data32[2] == bar)
                return true;
        }
        return false;
    }

    void ExpectSavedPlace(std::pair<int, int> place)
    {
        const std::string settings = SettingsText();
        for (const std::string& line : {"Top=" + std::to_string(place.second) + "\r\n",
                                        "Left=" + std::to_string(place.first) + "\r\n", std::string("Width=77\r\n")})
            EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
    }

    void EndByTheDisplayGoing(bool windowManager, std::optional<std::pair<int, int>> moveTo);
    void ExpectModalWindowsAboveAnAlwaysOnTopBar(bool windowManager);

    // The smallest rectangle holding every pixel of the colour inside the area; empty if none.
    static QRect Bounds(const QImage& shot, QRect area, QColor colour)
    {
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    found |= QRect(x, y, 1, 1);
        return found;
    }

    // Screenshots until the colour spans more than `width` columns of the area; the colour's
    // bounds in the last one (kept in `shot`).
    QRect AwaitColour(const std::string& name, QRect area, QColor colour, int width, QImage& shot)
    {
        QRect found;
        Eventually([&] {
            shot = Screenshot(name);
            found = Bounds(shot, area, colour);
            return found.width() > width;
        });
        return found;
    }

    // The window's rectangle on the screen; empty when the server no longer knows it.
    QRect ScreenRect(xcb_window_t window)
    {
        xcb_connection_t* conn = m_probe->Connection();
        const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> size(
            xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr), free);
        if (!size)
            return {};
        const auto [x, y] = ScreenPlace(window);
        return QRect(x, y, size->width, size->height);
    }

    // The window's top-left corner on the screen.
    std::pair<int, int> ScreenPlace(xcb_window_t window)
    {
        xcb_connection_t* conn = m_probe->Connection();
        const std::unique_ptr<xcb_translate_coordinates_reply_t, void (*)(void*)> at(
            xcb_translate_coordinates_reply(conn, xcb_translate_coordinates(conn, window, m_probe->Root(), 0, 0), nullptr),
            free);
        return at ? std::pair<int, int>(at->dst_x, at->dst_y) : std::pair<int, int>(-1, -1);
    }

    // The system menu's popup: a viewable unmanaged window of the program hanging from the
    // control-menu box, its top-left corner on the caption's lower line (1, 19) of the bar.
    bool SystemMenuOpen(xcb_window_t bar)
    {
        const auto [barX, barY] = ScreenPlace(bar);
        xcb_connection_t* conn = m_probe->Connection();
        for (xcb_window_t w : m_probe->Stacking()) {
            if (!m_probe->Viewable(w) || !HasClass(w, "morvane"))
                continue;
            const std::unique_ptr<xcb_get_window_attributes_reply_t, void (*)(void*)> attributes(
                xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), nullptr), free);
            if (attributes && attributes->override_redirect && ScreenPlace(w) == std::pair(barX + 1, barY + 19))
                return true;
        }
        return false;
    }

    // A click on the bar's minimise box, the caption's last 18 pixels before the right border; true
    // once the bar is no longer viewable.
    bool MinimiseBar(xcb_window_t bar)
    {
        const QRect place = ScreenRect(bar);
        if (place.isEmpty())
            return false;
        Xdotool({"mousemove", "--window", std::to_string(bar), std::to_string(place.width() - 10), "9", "click", "1"});
        const bool minimised = Eventually([&] { return !m_probe->Viewable(bar); });
        EXPECT_TRUE(minimised) << "the bar was not minimised";
        return minimised;
    }

    // Activates the other window (the help viewer) and waits until the manager names it active.
    bool ActivateOther()
    {
        // The viewer's window carries the help window's class, as the bar's carries its own.
        const auto viewer = FindByClass("MS_WINHELP");
        if (!viewer)
            return false;
        // Asked again until it holds: a bar still activating itself after its start may win once.
        return Eventually([&] {
            if (m_probe->Value(m_probe->Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) == std::optional(*viewer))
                return true;
            Run("xdotool", {"windowactivate", std::to_string(*viewer)});
            return false;
        });
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
    std::unique_ptr<testsupport::RuntimeFolder> m_runtime;
    std::unique_ptr<hosttest::XProbe> m_probe;
    std::vector<std::string> m_env;
};

TEST_F(MorvaneE2e, TheBarOpensAtItsPlaceWithItsCaptionAndClock)
{
    auto morvane = StartMorvane();
    const QImage shot = DrawnBar("bar.png");
    ASSERT_FALSE(shot.isNull()) << "no bar with the grey control-menu box at its top-left";
    // The caption bar is the active caption colour between the boxes' edges and the clock below.
    bool lime = false;
    for (int y = 10 + 21; y < 10 + 21 + 36; ++y)
        for (int x = 11; x < 11 + 36; ++x) {
            const QColor c = shot.pixelColor(x, y);
            lime = lime || (c.green() > 160 && c.red() < 90 && c.blue() < 90);
        }
    EXPECT_TRUE(lime) << "the clock's lime digits";
    int black = 0;
    for (int y = 10 + 21; y < 10 + 21 + 36; ++y)
        for (int x = 11; x < 11 + 36; ++x)
            black += shot.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
    EXPECT_GT(black, 36 * 36 / 2) << "the clock panel's black face";

    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
    const std::string settings = SettingsText();
    EXPECT_NE(settings.find("[WindowSettings]"), std::string::npos) << settings;
    for (const char* line : {"Top=10\r\n", "Left=10\r\n", "Height=36\r\n", "Width=36\r\n", "LastBMP=0\r\n",
                             "LastSS=0\r\n", "AlwaysOnTop=0\r\n"})
        EXPECT_NE(settings.find(line), std::string::npos) << line << " in\n" << settings;
}

// The clock panel's frame as the screen shows it: a black border, then two lowered bevels whose
// bottom and right lines lie on their rings as the top and left ones do, not one pixel inside.
TEST_F(MorvaneE2e, TheClockPanelsBevelLinesLieOnTheirRingsOnEverySide)
{
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                "[WindowSettings]\r\nBtnSize=38\r\n[LaunchBtns]\r\nLaunch(0)=\"Notepad\",\"C:\\WINDOWS\\NOTEPAD.EXE\",C:\\WINDOWS,"
                "C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n");
    auto morvane = StartMorvane();
    const QImage shot = DrawnBar("bar-clock.png");
    ASSERT_FALSE(shot.isNull()) << "no bar with the grey control-menu box at its top-left";
    const QColor black(0, 0, 0);
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    // The panel's top-left: the border pixel before the first shadow line, below the caption.
    std::optional<QPoint> corner;
    for (int y = 12; y < 80 && !corner; ++y)
        if (shot.pixelColor(30, y) == shadow && shot.pixelColor(30, y - 1) == black && shot.pixelColor(30, y + 1) == shadow)
            for (int x = 10; x < 30 && !corner; ++x)
                if (shot.pixelColor(x, y + 8) == shadow)
                    corner = QPoint(x - 1, y - 1);
    ASSERT_TRUE(corner) << "no clock panel frame; see screenshots/bar-clock.png";
    // 40 pixels wide, and as high as the client area: the buttons' size.
    EXPECT_EQ(testsupport::LoweredPanelFaults(shot, QRect(*corner, QSize(40, 38)), shadow, light),
              std::vector<std::string>{}) << "see screenshots/bar-clock.png";
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

// A first start, with no settings file, from the program's folder (whose help file the first run
// puts on a button) and from another folder: the whole caption shows between the boxes, and the
// clock's 40 pixels fit; the size saved stays the layout's.
TEST_F(MorvaneE2e, AFirstStartShowsTheWholeCaptionAndClockWhereverItStarts)
{
    struct Case {
        std::filesystem::path folder;
        const char* savedSize;
    };
    const Case cases[] = {{Bin(), "Height=38\r\nWidth=77\r\n"}, {m_dir.Path(), "Height=36\r\nWidth=36\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::filesystem::remove_all(m_dir.Path() / "prefix");
        // The program starts in the test's current folder.
        const auto here = std::filesystem::current_path();
        std::filesystem::current_path(c.folder);
        auto morvane = StartMorvane();
        std::filesystem::current_path(here);

        QSize outer;
        std::pair<int, int> inkGaps{-1, -1};
        const bool whole = Eventually([&] {
            const auto bar = FindBar();
            if (!bar || !m_probe->Viewable(*bar))
                return false;
            const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> geometry(
                xcb_get_geometry_reply(m_probe->Connection(), xcb_get_geometry(m_probe->Connection(), *bar), nullptr),
                free);
            if (!geometry)
                return false;
            outer = QSize(geometry->width, geometry->height);
            // Between the control-menu box and the minimise box with their separator lines, below
            // the 1-pixel border: the caption text's place.
            const auto [x, y] = ScreenPlace(*bar);
            const QRect place(x + 1 + 19, y + 1, outer.width() - 2 - 2 * 19, 18);
            const QImage shot = Screenshot("first-start.png");
            const QColor band = shot.pixelColor(place.topLeft());
            int left = place.right() + 1;
            int right = place.left() - 1;
            for (int py = place.top(); py <= place.bottom(); ++py)
                for (int px = place.left(); px <= place.right(); ++px)
                    if (shot.pixelColor(px, py) != band) {
                        left = std::min(left, px);
                        right = std::max(right, px);
                    }
            inkGaps = {left - place.left(), place.right() - right};
            // Cut text starts at the place's left edge and runs to its right one; whole text is
            // centred, off both.
            return right >= left && inkGaps.first >= 2 && inkGaps.second >= 2 && outer.width() - 2 >= 40;
        });
        EXPECT_TRUE(whole) << "a bar of " << outer.width() << " x " << outer.height() << ", its caption's ink "
                           << inkGaps.first << " and " << inkGaps.second << " pixels from the boxes";
        morvane->Signal(SIGTERM);
        EXPECT_EQ(morvane->WaitExit(kWait), 0);
        EXPECT_NE(SettingsText().find(c.savedSize), std::string::npos) << SettingsText();
    }
}

// Minimised under openbox with no panel (no dock window among its clients, so nothing shows a
// minimised window), the bar leaves its icon, named by the program's title, near the screen's
// lower left corner; a double click on it, and Enter on it, each bring the bar back and take the
// icon away.
TEST_F(MorvaneE2e, AMinimisedBarLeavesItsIconOnADesktopWithoutATaskbar)
{
    auto openbox = StartOpenbox();
    ASSERT_TRUE(openbox);
    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); })) << testsupport::ReadFile(Log());
    const xcb_window_t bar = *FindBar();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "double click");
        ASSERT_TRUE(MinimiseBar(bar));
        std::optional<xcb_window_t> icon;
        ASSERT_TRUE(Eventually([&] { return (icon = FindByClass("DesktopIcon")) && m_probe->Viewable(*icon); }))
            << "no icon on the desktop\n" << testsupport::ReadFile(Log());
        const std::string id = std::to_string(*icon);
        EXPECT_EQ(testsupport::RunXdotool({"search", "--onlyvisible", "--name", "^Tessaly$"}, m_env, Log()), 0)
            << "no shown window named as the program";
        const auto [x, y] = ScreenPlace(*icon);
        EXPECT_LT(x, 100);
        EXPECT_GT(y, 600 - 100);
        // The program's picture: coloured pixels in the icon's upper part, over its white face.
        int coloured = 0;
        const QImage shot = Screenshot("desktop-icon.png");
        for (int py = y; py < y + 40; ++py)
            for (int px = x; px < x + 72; ++px) {
                const QColor c = shot.pixelColor(px, py);
                coloured += c.saturation() > 80 ? 1 : 0;
            }
        EXPECT_GT(coloured, 100) << "no picture in the icon at " << x << "," << y;

        if (byKey)
            Xdotool({"mousemove", "--window", id, "36", "20", "click", "1", "sleep", "0.3", "key", "Return"});
        else
            Xdotool({"mousemove", "--window", id, "36", "20", "click", "--repeat", "2", "--delay", "80", "1"});
        EXPECT_TRUE(Eventually([&] { return m_probe->Viewable(bar); })) << "the bar did not come back";
        EXPECT_TRUE(Eventually([&] { return !m_probe->Viewable(*icon); })) << "the icon stayed";
    }
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

// With a panel (a dock window) among openbox's clients, the panel shows the minimised bar: the
// bar leaves no icon of its own.
TEST_F(MorvaneE2e, WithAPanelAMinimisedBarLeavesNoIconOfItsOwn)
{
    auto openbox = StartOpenbox();
    ASSERT_TRUE(openbox);
    xcb_connection_t* conn = m_probe->Connection();
    const xcb_window_t panel = xcb_generate_id(conn);
    xcb_create_window(conn, XCB_COPY_FROM_PARENT, panel, m_probe->Root(), 0, 570, 800, 30, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t dock = m_probe->Atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, panel, m_probe->Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    xcb_map_window(conn, panel);
    xcb_flush(conn);
    ASSERT_TRUE(Eventually([&] { return m_probe->Viewable(panel); })) << "the panel did not show";

    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); })) << testsupport::ReadFile(Log());
    const xcb_window_t bar = *FindBar();
    ASSERT_TRUE(MinimiseBar(bar));
    // The program has told other programs it is iconic, the moment its icon would be made; without
    // a panel the icon shows within milliseconds of that.
    ASSERT_TRUE(Eventually([&] {
        const auto application = FindByClass("TApplication");
        return application && m_probe->Value(*application, "_TESSALY_ICONIC", XCB_ATOM_CARDINAL) == 1u;
    })) << "the program never published itself as iconic";
    EXPECT_FALSE(Eventually(
        [&] {
            const auto icon = FindByClass("DesktopIcon");
            return icon && m_probe->Viewable(*icon);
        },
        2s))
        << "an icon beside the panel";
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

TEST_F(MorvaneE2e, TheCornerBringsTheBarToTheTop)
{
    auto morvane = StartMorvane();
    const auto covered = CoverTheBar();
    ASSERT_NE(covered.cover, 0u) << "the other window is not above the bar";
    Xdotool({"mousemove", "400", "300"});
    Xdotool({"mousemove", "799", "599"});
    EXPECT_TRUE(Eventually([&] { return m_probe->IsAbove(covered.bar, covered.cover); }))
        << "the bar did not come to the top";
}

TEST_F(MorvaneE2e, ASecondStartRaisesTheFirstAndEnds)
{
    auto morvane = StartMorvane();
    const auto covered = CoverTheBar();
    ASSERT_NE(covered.cover, 0u) << "the other window is not above the bar";

    auto second = StartMorvane();
    EXPECT_EQ(second->WaitExit(kWait), 0) << "the second copy ends with exit code 0";
    EXPECT_TRUE(Eventually([&] { return m_probe->IsAbove(covered.bar, covered.cover); })) << "the first copy was not raised";
    EXPECT_EQ(CountBars(), 1);
    EXPECT_FALSE(morvane->WaitExit(200ms)) << "the first copy runs on";
}

TEST_F(MorvaneE2e, TheSystemMenuOffersTheBarsCommands)
{
    auto morvane = StartMorvane();
    const QImage before = DrawnBar("before-menu.png");
    ASSERT_FALSE(before.isNull()) << "the bar is drawn";
    Xdotool({"mousemove", "19", "19", "click", "1"});
    QImage menu;
    // The popup spreads below the control-menu box, far wider than the bar.
    ASSERT_TRUE(Eventually([&] {
        menu = Screenshot("system-menu.png");
        return !menu.isNull() && menu.pixelColor(120, 60) != before.pixelColor(120, 60);
    })) << "no menu opened";
    // The last items are the bar's own; "Always on &Top" answers to its mnemonic.
    Xdotool({"key", "t"});
    ASSERT_TRUE(Eventually([&] { return Screenshot("after-menu.png").pixelColor(120, 60) == before.pixelColor(120, 60); }));
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
    EXPECT_NE(SettingsText().find("AlwaysOnTop=1\r\n"), std::string::npos) << SettingsText();
}

// The General Setup page on the real display against the reference pictures of the controls:
// check boxes on, off and greyed (System Sounds without a sound server), the radio buttons of the
// method, OK as the default button, Cancel normal and then held down by the mouse.
TEST_F(MorvaneE2e, TheDialogsControlsMatchTheReferencePictures)
{
    using namespace win31pictures;
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                "[WindowSettings]\r\nClockEnab=1\r\nWallLaunch=0\r\nSndChange=1\r\nMethodChng=0\r\n");
    auto morvane = StartMorvane();
    const QImage before = DrawnBar("before-look.png");
    ASSERT_FALSE(before.isNull()) << "the bar is drawn";
    const QImage dialog = OpenConfiguration(before);
    ASSERT_FALSE(dialog.isNull()) << "the dialog is drawn";
    const QColor face(192, 192, 192);
    const auto find = [&](const QImage& image, const std::vector<std::string>& picture, QPoint near) {
        return Find(image, picture, face, near, 12);
    };
    struct Control {
        const char* name;
        const std::vector<std::string>* picture;
        QPoint near;
    };
    const std::vector<std::string> defaultCorner = Corner(kDefaultButton, false, 5);
    const std::vector<std::string> buttonCorner = Corner(kButton, false, 5);
    const Control controls[] = {
        {"Display, on", &kCheckOn, {135, 279}},
        {"Wallpaper Launcher, off", &kCheckOff, {135, 327}},
        {"System Sounds, greyed", &kCheckGreyed, {410, 213}},
        {"Random, on", &kRadioOn, {545, 227}},
        {"Sequencial, off", &kRadioOff, {545, 247}},
        {"OK, the default", &defaultCorner, {415, 452}},
    };
    QImage shot;
    EXPECT_TRUE(Eventually([&] {
        shot = Screenshot("look-general-setup.png");
        return std::all_of(std::begin(controls), std::end(controls),
                           [&](const Control& c) { return find(shot, *c.picture, c.near).has_value(); });
    })) << "see screenshots/look-general-setup.png";
    for (const Control& c : controls)
        EXPECT_TRUE(find(shot, *c.picture, c.near)) << c.name;

    const auto cancel = find(shot, buttonCorner, {505, 452});
    ASSERT_TRUE(cancel) << "Cancel, a normal button";
    EXPECT_TRUE(find(shot, Corner(kButton, true, 5), *cancel + QPoint(75, 20))) << "Cancel's bottom-right corner";
    // Held down, Cancel shows its pressed face; let go away from it, it does nothing.
    Xdotool({"mousemove", std::to_string(cancel->x() + 40), std::to_string(cancel->y() + 12), "mousedown", "1"});
    const std::vector<std::string> pressedCorner = Corner(kPressedButton, false, 5);
    EXPECT_TRUE(Eventually([&] {
        return Compare(Screenshot("look-cancel-pressed.png"), pressedCorner, face, *cancel).empty();
    })) << "see screenshots/look-cancel-pressed.png";
    Xdotool({"mousemove", "300", "560", "mouseup", "1"});
    EXPECT_TRUE(Eventually([&] { return Compare(Screenshot("look-cancel-up.png"), buttonCorner, face, *cancel).empty(); }));
}

// The file list keeps the focus through a page change, which fills it anew: its first row shows
// the dotted focus rectangle, whose lines are half black: more than the rows' text, less than the
// list's solid frame.
TEST_F(MorvaneE2e, TheFocusedFileListShowsItsFocusRectangleAfterThePageKeys)
{
    m_dir.Write("prefix/drive_c/WINDOWS/CHORD.WAV", "RIFF");
    m_dir.Write("prefix/drive_c/WINDOWS/FOREST.BMP", "BM");
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", "[WindowSettings]\r\nWaveDir=C:\\WINDOWS\r\nBMPDir=C:\\WINDOWS\r\n");
    auto morvane = StartMorvane();
    const QImage dialog = BarThenConfiguration("before-files.png");
    ASSERT_FALSE(dialog.isNull()) << "the dialog is drawn";
    using namespace win31pictures;
    const auto cancel = Find(dialog, Corner(kButton, false, 5), QColor(192, 192, 192), {505, 452}, 12);
    ASSERT_TRUE(cancel) << "no Cancel button; see screenshots/config-dialog.png";
    // The file list's place on the screen, from Cancel's in the client area.
    const QRect files(*cancel - QPoint(389, 312) + QPoint(8, 24), QSize(129, 277));
    // From General Setup over Launcher to System Sounds, a click on its first file, then Wallpaper.
    Xdotool({"key", "ctrl+Next", "ctrl+Next"});
    Xdotool({"mousemove", std::to_string(files.left() + 30), std::to_string(files.top() + 9), "click", "1"});
    Xdotool({"key", "ctrl+Next"});
    const auto dottedLine = [&](const QImage& shot) {
        for (int y = files.top() - 4; y < files.top() + 24; ++y) {
            int black = 0;
            for (int x = files.left() + 2; x < files.right() - 20; ++x)
                black += shot.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
            const int width = files.width() - 22;
            if (black > width / 3 && black < width * 2 / 3)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(Eventually([&] { return dottedLine(Screenshot("files-after-page-change.png")); }))
        << "no focus rectangle in the file list; see screenshots/files-after-page-change.png";
}

TEST_F(MorvaneE2e, AddingAProgramGivesItsButton)
{
    // One desktop entry for the Program Manager stand-in to serve, in its Accessories group.
    const auto icon = m_dir.Path() / "marker.png";
    QImage blue(32, 32, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(icon.string())));
    const auto script = m_dir.Write("marker.sh", "#!/bin/sh\ntouch '" + (m_dir.Path() / "marker-ran").string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    m_dir.Write("data/applications/marker.desktop", "[Desktop Entry]\nType=Application\nName=Marker\n"
                                                    "Categories=Utility;\nExec=" + script.string() + "\nIcon=" +
                                                        icon.string() + "\n");
    std::filesystem::create_directories(m_dir.Path() / "sysdata");
    m_env.push_back("XDG_DATA_HOME=" + (m_dir.Path() / "data").string());
    m_env.push_back("XDG_DATA_DIRS=" + (m_dir.Path() / "sysdata").string());

    auto morvane = StartMorvane();
    const QImage before = DrawnBar("before-config.png");
    ASSERT_FALSE(before.isNull()) << "the bar is drawn";

    QImage dialog = OpenConfiguration(before);
    ASSERT_FALSE(dialog.isNull()) << "the dialog is drawn";
    // General Setup in the Windows 3.1 look: Display's box with its cross, and OK, the default
    // button, with a two-pixel black outline whose corners are cut.
    const std::pair<QPoint, QColor> look[] = {
        {{135, 279}, Qt::black}, {{136, 280}, Qt::black}, {{140, 284}, Qt::black},
        {{139, 284}, Qt::white}, {{415, 452}, QColor(192, 192, 192)}, {{416, 452}, Qt::black},
        {{416, 453}, Qt::black}, {{417, 454}, Qt::white},
    };
    EXPECT_TRUE(Eventually([&] {
        dialog = Screenshot("config-general-setup.png");
        return std::all_of(std::begin(look), std::end(look),
                           [&](const auto& p) { return dialog.pixelColor(p.first) == p.second; });
    })) << "see screenshots/config-general-setup.png";
    Xdotool({"mousemove", "439", "151", "click", "1"});
    QImage launcher;
    ASSERT_TRUE(Eventually([&] {
        launcher = Screenshot("config-launcher.png");
        return launcher.pixelColor(490, 300) == QColor(255, 255, 255);
    })) << "the Launcher page with its empty list";

    // The outline's first row is the group; a double-click opens it and its item is the row below.
    Xdotool({"mousemove", "188", "172", "click", "--repeat", "2", "1"});
    // The item's picture and title appear on the row below.
    ASSERT_TRUE(Eventually([&] {
        const QImage open = Screenshot("config-group-open.png");
        for (int x = 170; x < 260; ++x)
            if (open.pixelColor(x, 186) != launcher.pixelColor(x, 186))
                return true;
        return false;
    })) << "the group did not open";
    Xdotool({"mousemove", "200", "186", "click", "1"});
    Xdotool({"key", "alt+a"});
    ASSERT_TRUE(Eventually([&] { return Screenshot("config-added.png").pixelColor(420, 215) != launcher.pixelColor(420, 215); }))
        << "no title in the launcher's list";
    Xdotool({"mousemove", "455", "464", "click", "1"});

    EXPECT_TRUE(Eventually([&] {
        const std::string settings = SettingsText();
        const auto line = settings.find("Launch(0)=");
        return line != std::string::npos && settings.find("Marker", line) < settings.find('\n', line);
    })) << SettingsText();

    // The bar's client area starts at (11, 31); the button sits right of the 39-pixel clock.
    const QRect button(11 + 39, 31, 38, 36);
    QImage bar;
    EXPECT_TRUE(Eventually([&] {
        bar = Screenshot("bar-with-button.png");
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = button.left(); x <= button.right(); ++x)
                if (bar.pixelColor(x, y) == QColor(0, 0, 255))
                    return true;
        return false;
    })) << "no blue icon on the new button in\n" << SettingsText();
    Xdotool({"mousemove", std::to_string(button.center().x()), std::to_string(button.center().y()), "click", "1"});
    EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(m_dir.Path() / "marker-ran"); }))
        << "the program did not start";
}

// The columns of the box whose ink (pixels of that colour) is an "i" with its dot: one to three
// rows, a gap of one or two, then a stem of five rows or more.
int DottedColumns(const QImage& image, QRect box, QColor ink)
{
    int dotted = 0;
    for (int x = box.left(); x <= box.right(); ++x) {
        std::string column;
        for (int y = box.top(); y <= box.bottom(); ++y)
            column += image.pixelColor(x, y) == ink ? 'K' : '.';
        const auto dot = column.find('K');
        const auto gap = column.find('.', dot);
        const auto stem = column.find('K', gap);
        const auto end = std::min(column.find('.', stem), column.size());
        dotted += dot != std::string::npos && gap != std::string::npos && stem != std::string::npos &&
                  gap - dot <= 3 && stem - gap <= 2 && end - stem >= 5;
    }
    return dotted;
}

TEST_F(MorvaneE2e, TheDialogsBoldCaptionKeepsTheDotsOfItsI)
{
    auto morvane = StartMorvane();
    const QImage dialog = BarThenConfiguration("before-caption.png");
    ASSERT_FALSE(dialog.isNull()) << "the dialog is drawn";
    // "Configuration", white on the active caption's navy, between the control-menu box and the frame's right edge.
    const QRect caption(140, 122, 540, 17);
    ASSERT_EQ(dialog.pixelColor(caption.topLeft()), QColor(0, 0, 128)) << "see screenshots/config-dialog.png";
    EXPECT_GE(DottedColumns(dialog, caption, Qt::white), 2)
        << "the two i of \"Configuration\", see screenshots/config-dialog.png";
}

TEST_F(MorvaneE2e, TheFocusedDriveBoxWritesItsDriveInWhiteOnTheHighlight)
{
    auto morvane = StartMorvane();
    ASSERT_FALSE(BarThenConfiguration("before-drive.png").isNull()) << "the dialog is drawn";
    // The dialog opens on General Setup, with the Wallpaper tab in the back row.
    Xdotool({"mousemove", "633", "151", "click", "1"});
    // The drive box lies below the directory list; a click on the list, then Tab, focuses the box.
    const QRect around(250, 318, 150, 40);
    QImage page;
    ASSERT_TRUE(Eventually([&] {
        page = Screenshot("drive-page.png");
        return page.pixelColor(300, 200) == QColor(255, 255, 255);
    })) << "the Wallpaper page with its directory list, see screenshots/drive-page.png";
    Xdotool({"mousemove", "300", "200", "click", "1"});
    Xdotool({"key", "Tab"});
    const QColor navy(0, 0, 128);
    QImage shot;
    const QRect field = AwaitColour("drive-focused.png", around, navy, 60, shot);
    ASSERT_GT(field.width(), 60) << "no highlighted drive box, see screenshots/drive-focused.png";
    int white = 0, dark = 0;
    for (int y = field.top(); y <= field.bottom(); ++y) {
        for (int x = field.left(); x <= field.right(); ++x) {
            white += shot.pixelColor(x, y) == Qt::white;
            dark += shot.pixelColor(x, y) == Qt::black;
        }
    }
    EXPECT_GT(white, 10) << "the drive's name in white, see screenshots/drive-focused.png";
    EXPECT_EQ(dark, 0) << "dark text on the highlight, see screenshots/drive-focused.png";
}

// The description list shows each saver by its description alone: the tab, the "^" and the path
// after it lie beyond the list's right edge.
TEST_F(MorvaneE2e, TheSaverDescriptionsShowWithoutTheirPaths)
{
    auto morvane = StartMorvane();
    ASSERT_FALSE(BarThenConfiguration("before-savers.png").isNull()) << "the dialog is drawn";
    // The dialog opens on General Setup, with the Screen Savers tab in the front row.
    Xdotool({"mousemove", "465", "171", "click", "1"});
    // The description list's white field below its caption, from its left frame line.
    const int left = 123, top = 166, bottom = 430;
    const QColor white(255, 255, 255);
    QImage shot;
    int right = left + 1;
    ASSERT_TRUE(Eventually([&] {
        shot = Screenshot("savers-page.png");
        for (right = left + 1; right < 300 && shot.pixelColor(right, top) == white; ++right) {
        }
        int ink = 0;
        for (int x = left + 1; x < right; ++x)
            ink += shot.pixelColor(x, top + 7) == Qt::black;
        return ink > 0;
    })) << "no description in the first row, see screenshots/savers-page.png";
    // Every description ends well inside the list: ink in the last letter's width before the
    // right edge is the text after the tab.
    for (int y = top; y < bottom; ++y) {
        int lastInk = left;
        for (int x = left + 1; x < right; ++x)
            if (shot.pixelColor(x, y) == Qt::black)
                lastInk = x;
        EXPECT_LT(lastInk, right - 8) << "ink at " << lastInk << "," << y << " in a list ending at " << right
                                      << ", see screenshots/savers-page.png";
    }
}

// The bar's own place on the screen: under a window manager that frames it after the bar has
// grown by its launch button, without one, and after the user moved it.
TEST_F(MorvaneE2e, EveryEndSavesTheBarsPlaceAsTheScreenShowsIt)
{
    struct Case {
        const char* name;
        bool windowManager;
        std::optional<std::pair<int, int>> moveTo;
        std::pair<int, int> place;
    };
    const Case cases[] = {
        {"under openbox", true, std::nullopt, {60, 50}},
        {"without a window manager", false, std::nullopt, {60, 50}},
        {"moved under openbox", true, std::pair{200, 150}, {200, 150}},
    };
    std::unique_ptr<ChildProcess> openbox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.windowManager && !openbox) {
            openbox = StartOpenbox();
            ASSERT_TRUE(openbox);
        }
        if (!c.windowManager && openbox) {
            openbox.reset();
            ASSERT_TRUE(Eventually([this] { return !m_probe->WindowManagerRuns(); }));
        }
        auto morvane = StartBarWithAButton(c.windowManager);
        ASSERT_TRUE(morvane);
        if (c.moveTo) {
            ASSERT_TRUE(MoveBar(*c.moveTo));
        }
        kill(morvane->Pid(), SIGTERM);
        EXPECT_EQ(morvane->WaitExit(kWait), 0);
        ExpectSavedPlace(c.place);
    }
}

// Ended by the machine on a prefix it may not write, the bar says why on standard error and
// goes at once: no box waits for a user who is not there.
// Closed from its system menu with a read-only MORVANE.INI, the bar says once that it cannot
// write the file: after the box is answered the program ends, with no second box.
TEST_F(MorvaneE2e, ClosingWithAReadOnlySettingsFileShowsTheErrorBoxOnce)
{
    auto first = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); }));
    kill(first->Pid(), SIGTERM);
    ASSERT_EQ(first->WaitExit(kWait), 0);
    const auto windows = m_dir.Path() / "prefix" / "drive_c" / "WINDOWS";
    chmod(windows.c_str(), 0555);
    for (const auto& entry : std::filesystem::directory_iterator(windows))
        chmod(entry.path().c_str(), 0444);
    const auto restore = [&] {
        chmod(windows.c_str(), 0755);
        for (const auto& entry : std::filesystem::directory_iterator(windows))
            chmod(entry.path().c_str(), 0644);
    };

    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); }));
    // A new place, so that the close has something to write.
    Xdotool({"search", "--sync", "--class", "TLaunchFrm", "windowmove", "%@", "70", "80", "windowfocus", "--sync", "%@"});
    Xdotool({"key", "--delay", "200", "alt+space", "c"});
    int boxes = 0;
    std::optional<int> ended;
    for (int round = 0; round < 3 && !ended; ++round) {
        std::optional<xcb_window_t> box;
        if (!Eventually([&] { return (box = FindByClass("TMessageForm")) && m_probe->Viewable(*box); }, 3s))
            break;
        ++boxes;
        Xdotool({"windowfocus", "--sync", std::to_string(*box), "key", "Return"});
        ended = morvane->WaitExit(2s);
    }
    restore();
    EXPECT_EQ(boxes, 1) << testsupport::ReadFile(Log());
    EXPECT_EQ(ended, std::optional<int>(0)) << "the program did not end after the box";
}

TEST_F(MorvaneE2e, SigtermOnAReadOnlyPrefixEndsAtOnceWithTheMessageOnStandardError)
{
    // A first run makes the prefix; then every folder and file of it loses its write bits.
    auto first = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); }));
    kill(first->Pid(), SIGTERM);
    ASSERT_EQ(first->WaitExit(kWait), 0);
    const std::string before = SettingsText();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path() / "prefix"))
        chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
    chmod((m_dir.Path() / "prefix").c_str(), 0555);
    const auto logged = std::filesystem::file_size(Log());

    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); }));
    Xdotool({"search", "--sync", "--class", "TLaunchFrm", "windowmove", "--sync", "%@", "70", "80"});
    // Where it was moved it stays: nothing of the bar's own start puts it back.
    const xcb_window_t bar = *FindBar();
    ASSERT_TRUE(Eventually([&] { return ScreenRect(bar).topLeft() == QPoint(70, 80); })) << "the bar was not moved";
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(ScreenRect(bar).topLeft(), QPoint(70, 80)) << "the bar went back from where it was moved";
    kill(morvane->Pid(), SIGTERM);
    const auto ended = morvane->WaitExit(1s);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path() / "prefix"))
        chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    EXPECT_EQ(ended, std::optional<int>(0)) << "the bar did not end within a second";
    const std::string output = testsupport::ReadFile(Log()).substr(logged);
    EXPECT_NE(output.find("Tessaly: Unable to write to Morvane.Ini\n"), std::string::npos) << output;
    EXPECT_EQ(SettingsText(), before) << "the read-only file changed";
}

// Under openbox a right click on the clock with no wallpapers to change to warns in a box of our
// own: undecorated by the manager, its navy caption drawn by itself, the yellow warning sign left of
// the text, centred on the screen as over the bar in its corner it would hang off it; Enter closes it.
TEST_F(MorvaneE2e, AWarningShowsInABoxOfOurOwnCentredWithItsIconAndEnterClosesIt)
{
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("WallLaunch=1\r\n", "", openbox);
    ASSERT_TRUE(morvane);
    Xdotool({"mousemove", "--window", std::to_string(*FindBar()), "20", "39", "click", "3"});
    std::optional<xcb_window_t> box;
    ASSERT_TRUE(Eventually([&] { return (box = FindByClass("TMessageForm")) && m_probe->Viewable(*box); }))
        << "no message box\n" << testsupport::ReadFile(Log());
    const QRect frame = ScreenRect(*box);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_NEAR(frame.left(), (800 - frame.width()) / 2, 1) << frame.left() << "," << frame.top();
    EXPECT_NEAR(frame.top(), (600 - frame.height()) / 2, 1) << frame.left() << "," << frame.top();
    xcb_connection_t* conn = m_probe->Connection();
    const std::unique_ptr<xcb_get_geometry_reply_t, void (*)(void*)> managed(
        xcb_get_geometry_reply(conn, xcb_get_geometry(conn, m_probe->TopLevelOf(*box)), nullptr), free);
    ASSERT_TRUE(managed);
    EXPECT_EQ(QSize(managed->width, managed->height), frame.size()) << "the manager added a frame of its own";

    // The warning sign's yellow, left of the text: the icon sits in the client area's first 64 pixels.
    const auto count = [&](const QImage& shot, QRect area, QColor colour) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += shot.pixelColor(x, y) == colour ? 1 : 0;
        return found;
    };
    const QRect iconArea(frame.left(), frame.top() + 20, 70, frame.height() - 20);
    QImage shot;
    ASSERT_TRUE(Eventually([&] {
        shot = Screenshot("warning-box.png");
        return count(shot, iconArea, QColor(255, 255, 0)) > 150;
    })) << "no yellow warning sign in the box at " << frame.left() << "," << frame.top();
    EXPECT_GT(count(shot, iconArea, QColor(0, 0, 0)), 20) << "the sign's black outline and mark";
    EXPECT_EQ(count(shot, iconArea, QColor(255, 0, 0)), 0) << "a stop sign's red in a warning";
    // Its own caption, active, across the top; the text in black on the grey face right of the icon.
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.top() + 6), QColor(0, 0, 128));
    const QRect textArea(frame.left() + 70, frame.top() + 24, frame.width() - 80, frame.height() - 60);
    EXPECT_GT(count(shot, textArea, QColor(0, 0, 0)), 100) << "no text beside the icon";
    EXPECT_GT(count(shot, textArea, QColor(192, 192, 192)), textArea.width() * textArea.height() / 2);

    Xdotool({"key", "Return"});
    EXPECT_TRUE(Eventually([&] { return !m_probe->Viewable(*box); })) << "Enter left the box open";
    EXPECT_TRUE(BarShown());
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

// A launch button whose program does not exist answers with the error box: its sign is a red
// octagon with straight edges inside a white border, the word in white across it; its one button
// reads "OK" with no mnemonic line under the O, and Escape closes it.
TEST_F(MorvaneE2e, AnErrorBoxShowsTheStopSignAndAnOkWithoutAnUnderline)
{
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                "[WindowSettings]\r\nTop=50\r\nLeft=60\r\n[LaunchBtns]\r\n"
                "Launch(0)=\"Missing\",\"C:\\NOSUCH.EXE\",C:\\,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n");
    auto openbox = StartOpenbox();
    ASSERT_TRUE(openbox);
    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); })) << testsupport::ReadFile(Log());
    // The launch button right of the 39-pixel clock, below the caption.
    Xdotool({"mousemove", "--window", std::to_string(*FindBar()), std::to_string(1 + 39 + 19), "39", "click", "1"});
    std::optional<xcb_window_t> box;
    ASSERT_TRUE(Eventually([&] { return (box = FindByClass("TMessageForm")) && m_probe->Viewable(*box); }))
        << "no message box\n" << testsupport::ReadFile(Log());
    const QRect frame = ScreenRect(*box);
    ASSERT_FALSE(frame.isEmpty());
    const QColor red(255, 0, 0);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // The sign's red, within the client area's first 70 pixels.
    const QRect iconArea(frame.left(), frame.top() + 20, 70, frame.height() - 60);
    QImage shot;
    const QRect sign = AwaitColour("error-box.png", iconArea, red, 20, shot);
    ASSERT_GT(sign.width(), 20) << "no red sign in the box at " << frame.left() << "," << frame.top();
    const auto run = [&](int y, QColor colour) {
        int longest = 0;
        for (int x = sign.left(), length = 0; x <= sign.right(); ++x) {
            length = shot.pixelColor(x, y) == colour ? length + 1 : 0;
            longest = std::max(longest, length);
        }
        return longest;
    };
    // A round sign's top row is a few pixels; an octagon's is a side, two fifths of its width.
    EXPECT_GE(run(sign.top(), red) * 5, sign.width() * 2) << "the sign's top is no straight side";
    int flank = 0;
    for (int y = sign.top(), length = 0; y <= sign.bottom(); ++y) {
        length = shot.pixelColor(sign.left(), y) == red ? length + 1 : 0;
        flank = std::max(flank, length);
    }
    EXPECT_GE(flank * 5, sign.height() * 2) << "the sign's flank is no straight side";
    // White all round it.
    const int middle = sign.center().y();
    for (QPoint outside : {QPoint(sign.left() - 1, middle), QPoint(sign.right() + 1, middle),
                           QPoint(sign.center().x(), sign.top() - 1), QPoint(sign.center().x(), sign.bottom() + 1)})
        EXPECT_EQ(shot.pixelColor(outside), white) << "no white border at " << outside.x() - sign.left() << ","
                                                   << outside.y() - sign.top();
    // The word: white strokes across the middle third, side by side.
    int letterColumns = 0;
    for (int x = sign.left(); x <= sign.right(); ++x) {
        bool inked = false;
        for (int y = sign.top() + sign.height() / 3; y <= sign.bottom() - sign.height() / 3; ++y)
            inked = inked || shot.pixelColor(x, y) == white;
        letterColumns += inked ? 1 : 0;
    }
    EXPECT_GE(letterColumns, sign.width() / 2) << "no word across the sign";

    // The OK button: 75 by 25, centred, 12 pixels above the client area's bottom. Inside its
    // borders the caption's strokes and the dotted focus rectangle run at most four pixels
    // straight; a mnemonic line under the O runs as wide as the letter.
    const QRect button(frame.center().x() - 37, frame.bottom() - 3 - 12 - 25 + 1, 75, 25);
    const QRect caption = button.adjusted(5, 5, -5, -5);
    int inked = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(), length = 0; x <= caption.right(); ++x) {
            inked += shot.pixelColor(x, y) == black ? 1 : 0;
            length = shot.pixelColor(x, y) == black ? length + 1 : 0;
            EXPECT_LT(length, 6) << "a line under the caption, row " << y - button.top();
            if (length >= 6)
                break;
        }
    EXPECT_GT(inked, 20) << "no caption on the button";

    Xdotool({"key", "Escape"});
    EXPECT_TRUE(Eventually([&] { return !m_probe->Viewable(*box); })) << "Escape left the box open";
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

// Under openbox, View on the Wallpaper page shows a picture of four pixels in a viewer of the
// program's own frame, not the manager's: its navy caption drawn by itself, wide enough for the
// file's name; Escape closes it and leaves the dialog.
TEST_F(MorvaneE2e, TheViewerWearsTheProgramsOwnFrameWithRoomForItsTitle)
{
    QImage dot(2, 2, QImage::Format_RGB32);
    dot.fill(QColor(255, 0, 255));
    std::filesystem::create_directories(m_dir.Path() / "prefix/drive_c/WINDOWS");
    ASSERT_TRUE(dot.save(QString::fromStdString((m_dir.Path() / "prefix/drive_c/WINDOWS/DOT.BMP").string()), "BMP"));
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                "[WindowSettings]\r\nTop=10\r\nLeft=10\r\n[Desktop]\r\n0=C:\\WINDOWS\\DOT.BMP^0\r\n");
    auto openbox = StartOpenbox();
    ASSERT_TRUE(openbox);
    auto morvane = StartMorvane();
    ASSERT_FALSE(BarThenConfiguration("before-viewer.png").isNull()) << "the dialog is drawn";
    // The Wallpaper tab, the row's name (away from its tile box), then View.
    Xdotool({"mousemove", "633", "151", "click", "1"});
    Xdotool({"mousemove", "446", "259", "click", "1"});
    Xdotool({"mousemove", "630", "327", "click", "1"});
    std::optional<xcb_window_t> viewer;
    ASSERT_TRUE(Eventually([&] { return (viewer = FindByClass("TViewFrm")) && m_probe->Viewable(*viewer); }))
        << "no viewer of the program's own\n" << testsupport::ReadFile(Log());
    const QRect frame = ScreenRect(*viewer);
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(ScreenRect(m_probe->TopLevelOf(*viewer)).size(), frame.size()) << "the manager added a frame of its own";
    // The caption: navy across the top with the name in white, wider than the name's 7 bold
    // letters and the three boxes of a sizeable window.
    EXPECT_GE(frame.width(), 7 * 6 + 3 * 18) << "no room for the title";
    const QRect caption(frame.left() + 4 + 18, frame.top() + 4, frame.width() - 8 - 3 * 18, 18);
    QImage shot;
    const QRect navy = AwaitColour("viewer.png", caption, QColor(0, 0, 128), caption.width() / 2, shot);
    EXPECT_GT(navy.width(), caption.width() / 2) << "no active caption of our own, see screenshots/viewer.png";
    EXPECT_GE(Bounds(shot, caption, Qt::white).width(), 7 * 5) << "the title is not all shown";
    EXPECT_FALSE(Bounds(shot, frame, QColor(255, 0, 255)).isEmpty()) << "no picture in the viewer";

    Xdotool({"key", "Escape"});
    EXPECT_TRUE(Eventually([&] { return !m_probe->Viewable(*viewer); })) << "Escape left the viewer open";
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

// The X server stops under the running bar: it ends by its own exit, not by a signal, and its
// window settings are saved as at the end of a session, with its place as last shown.
void MorvaneE2e::EndByTheDisplayGoing(bool windowManager, std::optional<std::pair<int, int>> moveTo)
{
    std::unique_ptr<ChildProcess> openbox;
    if (windowManager) {
        openbox = StartOpenbox();
        ASSERT_TRUE(openbox);
    }
    auto morvane = StartBarWithAButton(windowManager);
    ASSERT_TRUE(morvane);
    if (moveTo) {
        ASSERT_TRUE(MoveBar(*moveTo));
        ASSERT_TRUE(PingBar()) << "the bar did not answer";
    }
    m_probe.reset();
    m_xvfb.reset();
    const auto status = morvane->WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "the bar runs on without its display";
    const std::string log = testsupport::ReadFile(Log());
    EXPECT_LT(*status, 128) << "ended by signal " << *status - 128 << "\n" << log;
    // In the sanitizer build an error report also ends with a normal status.
    EXPECT_EQ(log.find("ERROR: AddressSanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error:"), std::string::npos) << log;
    ExpectSavedPlace(moveTo.value_or(std::pair{60, 50}));
}

TEST_F(MorvaneE2e, TheDisplayGoingEndsTheBarCleanlyWithItsSettingsSaved) { EndByTheDisplayGoing(false, std::nullopt); }

// The place saved is the last one the manager gave, after the user moved the bar.
TEST_F(MorvaneE2e, TheDisplayGoingUnderOpenboxSavesWhereTheBarWasMoved)
{
    EndByTheDisplayGoing(true, std::pair{200, 150});
}

// A wallpaper of the list that has become a FIFO since the list was read: the right click's change
// gives up on it at once, the bar answers on, and SIGTERM ends it within a second.
// An always-on-top bar moved to the screen's middle, under openbox or none, then a warning box
// (a right click on the clock with no wallpaper chosen) and the About box (the system menu's last
// item): each stands above the bar and hides its clock, and the bar is above other windows again
// once it is closed.
void MorvaneE2e::ExpectModalWindowsAboveAnAlwaysOnTopBar(bool windowManager)
{
    std::unique_ptr<ChildProcess> openbox;
    if (windowManager) {
        openbox = StartOpenbox();
        ASSERT_TRUE(openbox);
    }
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", "[WindowSettings]\r\nTop=270\r\nLeft=380\r\nWallLaunch=1\r\n"
                                                      "AlwaysOnTop=1\r\n");
    auto morvane = StartMorvane();
    ASSERT_TRUE(Eventually([this] { return BarShown(); })) << testsupport::ReadFile(Log());
    const xcb_window_t bar = *FindBar();
    const auto [barX, barY] = ScreenPlace(bar);
    const auto clockShowsLime = [&](const std::string& name) {
        const QImage shot = Screenshot(name);
        for (int y = barY + 21; y < barY + 21 + 36; ++y)
            for (int x = barX + 1; x < barX + 1 + 36; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.green() > 160 && c.red() < 90 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    ASSERT_TRUE(Eventually([&] { return clockShowsLime("ontop-bar.png"); })) << "the bar's clock never showed";

    struct Modal {
        const char* className;
        std::vector<std::string> open;
        const char* shot;
    };
    const std::string barId = std::to_string(bar);
    const Modal modals[] = {
        {"TMessageForm", {"mousemove", "--window", barId, "20", "39", "click", "3"}, "ontop-warning.png"},
        {"TAboutBox", {"mousemove", "--window", barId, "9", "9", "click", "1", "sleep", "0.5", "key", "Up", "Return"},
         "ontop-about.png"},
    };
    for (const Modal& modal : modals) {
        SCOPED_TRACE(modal.className);
        Xdotool(modal.open);
        std::optional<xcb_window_t> box;
        ASSERT_TRUE(Eventually([&] { return (box = FindByClass(modal.className)) && m_probe->Viewable(*box); }))
            << "not shown\n" << testsupport::ReadFile(Log());
        EXPECT_TRUE(Eventually([&] { return m_probe->IsAbove(m_probe->TopLevelOf(*box), m_probe->TopLevelOf(bar)); }))
            << "the bar stays above its own modal window";
        EXPECT_TRUE(Eventually([&] { return !clockShowsLime(modal.shot); })) << "the bar's clock shows through";
        Xdotool({"key", "Return"});
        ASSERT_TRUE(Eventually([&] { return !m_probe->Viewable(*box); })) << "Enter left it open";
        EXPECT_TRUE(Eventually([&] { return clockShowsLime("ontop-again.png"); }));
    }
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(kWait), 0);
}

TEST_F(MorvaneE2e, AnAlwaysOnTopBarsModalWindowsStandAboveItUnderOpenbox)
{
    ExpectModalWindowsAboveAnAlwaysOnTopBar(true);
}

TEST_F(MorvaneE2e, AnAlwaysOnTopBarsModalWindowsStandAboveItWithoutAWindowManager)
{
    ExpectModalWindowsAboveAnAlwaysOnTopBar(false);
}

TEST_F(MorvaneE2e, AFifoAsWallpaperNeitherHangsTheBarNorKeepsItFromEnding)
{
    m_dir.Write("prefix/drive_c/WINDOWS/PIPE.BMP", "BM");
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("WallLaunch=1\r\n[Desktop]\r\n0=C:\\WINDOWS\\PIPE.BMP^0\r\n", "", openbox);
    ASSERT_TRUE(morvane);
    const testsupport::UnwrittenFifo fifo(m_dir.Path() / "prefix/drive_c/WINDOWS/PIPE.BMP");
    Xdotool({"mousemove", "--window", std::to_string(*FindBar()), "20", "39", "click", "3"});
    const auto clicked = std::chrono::steady_clock::now();
    EXPECT_TRUE(PingBar()) << "the bar did not answer after the change\n" << testsupport::ReadFile(Log());
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, 1s) << "the bar answered late";
    morvane->Signal(SIGTERM);
    EXPECT_EQ(morvane->WaitExit(1s), std::optional<int>(0)) << "the bar did not end within a second";
    EXPECT_FALSE(fifo.FreedAReader()) << "the bar waited on the FIFO";
}

// A left click on the clock starts the saver SYSTEM.INI names at once; a pointer move ends it.
TEST_F(MorvaneE2e, AClickOnTheClockStartsTheSaverAndAPointerMoveEndsIt)
{
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("SSLaunch=1\r\nSSChange=0\r\n", "", openbox);
    ASSERT_TRUE(morvane);
    ClickTheClock();
    xcb_window_t cover = 0;
    ASSERT_TRUE(Eventually([&] { return (cover = ScreenCover()) != 0; })) << "no saver covers the screen\n"
                                                                         << testsupport::ReadFile(Log());
    EXPECT_EQ(SaverChildren(morvane->Pid()), 1);
    Xdotool({"mousemove", "400", "300"});
    EXPECT_TRUE(Eventually([&] { return !m_probe->Viewable(cover) && ScreenCover() == 0; })) << "the saver did not end";
    EXPECT_TRUE(Eventually([&] { return SaverChildren(morvane->Pid()) == 0; })) << "the saver process runs on";
    EXPECT_NE(WindowsFileText("SYSTEM.INI").find("SCRNSAVE.EXE=C:\\WINDOWS\\STARS.SCR\r\n"), std::string::npos)
        << "with no list the saver stays\n" << WindowsFileText("SYSTEM.INI");
}

// Changing savers in turn: once the saver has run and ended, the bar's timer names the list's
// next one in SYSTEM.INI, and not while it still runs.
TEST_F(MorvaneE2e, AfterTheSaverEndsTheNextOneOfTheListIsNamed)
{
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("SSLaunch=1\r\nSSChange=1\r\nMethodChng=1\r\nLastSS=0\r\nAlwaysOnTop=1\r\n",
                                      "0=Starfield^C:\\WINDOWS\\STARS.SCR\r\n"
                                      "1=Bouncing Lines^C:\\WINDOWS\\LINES.SCR\r\n"
                                      "2=Blank Screen^C:\\WINDOWS\\BLANK.SCR\r\n",
                                      openbox);
    ASSERT_TRUE(morvane);
    const xcb_window_t bar = *FindBar();
    ClickTheClock();
    ASSERT_TRUE(Eventually([&] { return ScreenCover() != 0; })) << "no saver covers the screen\n"
                                                               << testsupport::ReadFile(Log());
    // A bar always on top hides in the timer tick that first sees the saver active, and shows again
    // once it has gone.
    ASSERT_TRUE(Eventually([&] { return !m_probe->Viewable(bar); })) << "the bar's timer never saw the saver";
    EXPECT_NE(WindowsFileText("SYSTEM.INI").find("SCRNSAVE.EXE=C:\\WINDOWS\\STARS.SCR\r\n"), std::string::npos)
        << "changed while the saver runs\n" << WindowsFileText("SYSTEM.INI");
    Xdotool({"mousemove", "400", "300"});
    EXPECT_TRUE(Eventually([&] { return ScreenCover() == 0; })) << "the saver did not end";
    EXPECT_TRUE(Eventually([&] { return m_probe->Viewable(bar); })) << "the bar did not come back";
    EXPECT_TRUE(Eventually([&] {
        return WindowsFileText("SYSTEM.INI").find("SCRNSAVE.EXE=C:\\WINDOWS\\LINES.SCR\r\n") != std::string::npos;
    })) << WindowsFileText("SYSTEM.INI");
}

// With no window manager to name the active window, a saver that idle time started is still
// seen by the bar's timer (the saver has the focus), so the list moves on once it has ended.
TEST_F(MorvaneE2e, WithoutAWindowManagerTheNextSaverIsNamedAfterOneStartedByIdleTime)
{
    std::unique_ptr<ChildProcess> none;
    // SSChange switches the saver on, with SSTimer's one minute as its delay.
    auto morvane = StartBarWithSavers("SSLaunch=1\r\nSSChange=1\r\nSSTimer=1\r\nMethodChng=1\r\nLastSS=0\r\nAlwaysOnTop=1\r\n",
                                      "0=Starfield^C:\\WINDOWS\\STARS.SCR\r\n"
                                      "1=Bouncing Lines^C:\\WINDOWS\\LINES.SCR\r\n",
                                      none, false);
    ASSERT_TRUE(morvane);
    ASSERT_FALSE(m_probe->WindowManagerRuns());
    const xcb_window_t bar = *FindBar();
    Xdotool({"mousemove", "400", "300"});
    ASSERT_TRUE(Eventually([&] { return ScreenCover() != 0; }, std::chrono::seconds(90)))
        << "no saver covers the screen\n" << testsupport::ReadFile(Log());
    ASSERT_TRUE(Eventually([&] { return !m_probe->Viewable(bar); })) << "the bar's timer never saw the saver";
    EXPECT_NE(WindowsFileText("SYSTEM.INI").find("SCRNSAVE.EXE=C:\\WINDOWS\\STARS.SCR\r\n"), std::string::npos)
        << "changed while the saver runs\n" << WindowsFileText("SYSTEM.INI");
    Xdotool({"mousemove", "200", "200"});
    EXPECT_TRUE(Eventually([&] { return ScreenCover() == 0; })) << "the saver did not end";
    EXPECT_TRUE(Eventually([&] {
        return WindowsFileText("SYSTEM.INI").find("SCRNSAVE.EXE=C:\\WINDOWS\\LINES.SCR\r\n") != std::string::npos;
    })) << WindowsFileText("SYSTEM.INI");
}

// With the launch switch off a click on the clock starts nothing.
TEST_F(MorvaneE2e, WithTheLaunchSwitchOffAClickOnTheClockStartsNothing)
{
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("SSLaunch=0\r\nSSChange=0\r\n", "", openbox);
    ASSERT_TRUE(morvane);
    ClickTheClock();
    // Once the bar has handled the click, a saver it started would already be its child.
    ASSERT_TRUE(PingBar()) << "the bar did not answer";
    EXPECT_EQ(SaverChildren(morvane->Pid()), 0);
    EXPECT_EQ(ScreenCover(), 0u);
}

// Under openbox the first click on a bar that is not active works as on Windows: on the
// control-menu box it opens the system menu, on a launch button it starts the program. Each
// round starts the bar afresh, since the fault showed on some starts and not on others.
TEST_F(MorvaneE2e, UnderOpenboxTheFirstClickOnAnInactiveBarIsNotSwallowed)
{
    const auto marker = m_dir.Path() / "marker-ran";
    const auto script = m_dir.Write("marker.sh", "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::string dosScript = "Z:" + script.string();
    std::replace(dosScript.begin(), dosScript.end(), '/', '\\');
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                "[WindowSettings]\r\nTop=50\r\nLeft=60\r\n[LaunchBtns]\r\nLaunch(0)=\"Marker\",\"" + dosScript +
                    "\",C:\\,C:\\WINDOWS\\NOTEPAD.EXE,0,0,0,0,0\r\n");
    auto openbox = StartOpenbox();
    ASSERT_TRUE(openbox);
    // The other window, away from the bar.
    auto viewer = Start(Bin() / "winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()});
    Xdotool({"search", "--sync", "--name", "Tessaly Help", "windowmove", "%@", "300", "200"});

    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("start " + std::to_string(round));
        auto morvane = StartMorvane();
        // Shown and framed by the manager, so that no reparenting moves it under the pointer.
        ASSERT_TRUE(Eventually([this] {
            const auto bar = FindBar();
            return bar && m_probe->Viewable(*bar) && m_probe->TopLevelOf(*bar) != *bar;
        })) << testsupport::ReadFile(Log());
        const xcb_window_t bar = *FindBar();
        const std::string barId = std::to_string(bar);

        ASSERT_TRUE(ActivateOther()) << "the other window did not become active";
        Xdotool({"mousemove", "--window", barId, "10", "10", "click", "1"});
        if (!Eventually([&] { return SystemMenuOpen(bar); })) {
            Screenshot("first-click-" + std::to_string(getpid()) + ".png");
            ADD_FAILURE() << "the first click opened no menu\n" << testsupport::ReadFile(Log());
        }
        Xdotool({"key", "Escape"});
        EXPECT_TRUE(Eventually([&] { return !SystemMenuOpen(bar); })) << "Escape closes the menu";

        std::filesystem::remove(marker);
        ASSERT_TRUE(ActivateOther()) << "the other window did not become active again";
        // The launch button right of the 39-pixel clock, below the caption.
        Xdotool({"mousemove", "--window", barId, std::to_string(1 + 39 + 19), "39", "click", "1"});
        EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(marker); })) << "the first click started nothing";

        morvane->Signal(SIGTERM);
        EXPECT_EQ(morvane->WaitExit(kWait), 0);
    }
}

TEST_F(MorvaneE2e, F1OnTheBarOpensTheBarsHelpTopic)
{
    auto morvane = StartMorvane();
    ASSERT_FALSE(DrawnBar("bar-for-help.png").isNull()) << "the bar is drawn";
    Xdotool({"mousemove", "--window", std::to_string(*FindBar()), "30", "10", "click", "1", "key", "F1"});
    EXPECT_TRUE(Eventually([&] {
        for (const auto& argv : ChildArguments(morvane->Pid(), "winhelp"))
            if (argv.size() == 4 && argv[1] == "-n" && argv[2] == "1004")
                return true;
        return false;
    })) << "no help viewer on topic 1004";
}

// The bar with the Windows runner, as scripts/install-deps installs it, and the tests' own
// Windows saver in the Windows directory, which the bar readies the runner for.
class RunnerBarE2e : public MorvaneE2e {
protected:
    void SetUp() override
    {
        MorvaneE2e::SetUp();
        if (IsSkipped())
            return;
        m_runner = testsupport::FindProgram("wine");
        if (!m_runner)
            GTEST_SKIP() << "the Windows runner (wine) is not installed; scripts/install-deps installs it";
        const auto saver = Bin() / "winsavers/TESTSAV.SCR";
        if (!std::filesystem::exists(saver))
            GTEST_SKIP() << "the tests' Windows savers were not built: i686-w64-mingw32-gcc was not there at build time";
        m_dir.Write("prefix/drive_c/WINDOWS/TESTSAV.SCR", testsupport::ReadFile(saver));
        // The layer says on tessaly.process when the runner is ready.
        m_env.push_back("QT_LOGGING_RULES=tessaly.process=true");
    }

    void TearDown() override
    {
        // The warm runner stays for an hour: the test ends it, and nothing may be left.
        if (m_runner) {
            testsupport::EndRunner(*m_runner, Prefix(), m_env, m_dir.Path() / "kill.log");
            EXPECT_TRUE(Eventually([&] { return testsupport::RunnerProcesses(Prefix()).empty(); }))
                << "processes still run on the prefix\n" << testsupport::ReadFile(m_dir.Path() / "kill.log");
        }
        MorvaneE2e::TearDown();
    }

    std::filesystem::path Prefix() const { return m_dir.Path() / "prefix"; }

    // The processes of our Windows saver on the prefix.
    int WindowsSavers()
    {
        int savers = 0;
        for (const pid_t pid : testsupport::RunnerProcesses(Prefix()))
            savers += testsupport::ReadFile("/proc/" + std::to_string(pid) + "/cmdline").find("TESTSAV.SCR") != std::string::npos;
        return savers;
    }

    std::optional<std::filesystem::path> m_runner;
};

// Up a while, the bar has the runner's prefix prepared in the background for the saver it found;
// then a click on the clock has our Windows saver cover the screen within a second, and a pointer
// move ends it. The runner's output stays in its own log, out of the bar's.
TEST_F(RunnerBarE2e, AClickOnTheClockCoversTheScreenWithOurWindowsSaverWithinASecond)
{
    std::unique_ptr<ChildProcess> openbox;
    auto morvane = StartBarWithSavers("SSLaunch=1\r\nSSChange=0\r\n", "", openbox);
    ASSERT_TRUE(morvane);
    ASSERT_TRUE(Eventually([&] { return testsupport::ReadFile(Log()).find("is ready and warm") != std::string::npos; },
                           std::chrono::seconds(120)))
        << "the bar did not prepare the runner\n" << testsupport::ReadFile(Log());
    EXPECT_EQ(testsupport::ReadFile(Log()).find("wine:"), std::string::npos) << "the runner wrote into the bar's output";
    EXPECT_NE(testsupport::ReadFile(Prefix() / "runner.log"), "");
    m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\nSCRNSAVE.EXE=C:\\WINDOWS\\TESTSAV.SCR\r\n");

    ClickTheClock();
    const auto clicked = std::chrono::steady_clock::now();
    xcb_window_t cover = 0;
    ASSERT_TRUE(Eventually([&] { return (cover = ScreenCover()) != 0; })) << "no saver covers the screen\n"
                                                                         << testsupport::ReadFile(Log());
    const auto covered = std::chrono::steady_clock::now() - clicked;
    RecordProperty("cover_ms", int(std::chrono::duration_cast<std::chrono::milliseconds>(covered).count()));
    EXPECT_LT(covered, 1s) << "the saver covered the screen late";
    EXPECT_EQ(WindowsSavers(), 1);
    int moves = 0;
    EXPECT_TRUE(Eventually([&] {
        Xdotool({"mousemove", ++moves % 2 ? "400" : "100", "300"});
        return !m_probe->Viewable(cover) && WindowsSavers() == 0;
    })) << "the saver did not end";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
