// The bar on GNOME's Wayland session, through XWayland, on a headless mutter of the test's own:
// it opens at its stored place, stays above a test window of its own with "Always on Top" on,
// and a move (one asked of the compositor, or the bar's own caption drag) is the place it saves.
#include "tests/app/HeadlessMutter.h"
#include "tests/platform/host/XProbe.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace {

using testsupport::ChildProcess;
using testsupport::Eventually;

constexpr std::chrono::seconds kWait{20};
// The bar with its default buttons: the clock and the two launch buttons, the caption above.
constexpr QSize kLaidOut{90, 57};

std::filesystem::path Bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

std::string Position(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

class GnomeSessionE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_mutter.Ready())
            GTEST_SKIP() << m_mutter.Failure();
        if (!testsupport::FindProgram("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
        m_authority = std::make_unique<testsupport::ScopedEnv>("XAUTHORITY", m_mutter.XAuthority());
        m_probe = std::make_unique<hosttest::XProbe>(m_mutter.XDisplay());
        ASSERT_TRUE(m_probe->Connected()) << m_mutter.XDisplay();
        m_env = testsupport::ProgramEnvironment(m_mutter.XDisplay(), m_dir.Path() / "prefix", m_runtime.Path(), m_dir.Path());
        for (const std::string& entry :
             {"XAUTHORITY=" + m_mutter.XAuthority(), "WAYLAND_DISPLAY=" + m_mutter.WaylandDisplay().string(),
              "DBUS_SESSION_BUS_ADDRESS=" + m_mutter.BusAddress(), std::string("XDG_CURRENT_DESKTOP=GNOME"),
              std::string("XDG_SESSION_TYPE=wayland")})
            m_env.push_back(entry);
    }

    std::unique_ptr<ChildProcess> StartBar(const std::string& windowSettings)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", "[WindowSettings]\r\n" + windowSettings);
        auto bar = std::make_unique<ChildProcess>(Bin() / "morvane", std::vector<std::string>{}, m_env, Log());
        if (!Eventually([this] { return Client("TLaunchFrm") != XCB_NONE; }, kWait))
            ADD_FAILURE() << "the bar did not show\n" << testsupport::ReadFile(Log());
        return bar;
    }
    // The managed window of that class (WM_CLASS), from the compositor's client list.
    xcb_window_t Client(const std::string& windowClass)
    {
        for (const xcb_window_t window : m_probe->ClientStacking()) {
            xcb_connection_t* c = m_probe->Connection();
            const auto cookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(c, cookie, nullptr), &std::free);
            if (!reply)
                continue;
            // Instance and class, each ended by a NUL.
            const std::string names(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                    xcb_get_property_value_length(reply.get()));
            const auto split = names.find('\0');
            if (split != std::string::npos && names.compare(split + 1, windowClass.size() + 1, windowClass + '\0') == 0)
                return window;
        }
        return XCB_NONE;
    }
    // The window's top-left on the screen.
    std::optional<QPoint> Place(xcb_window_t window)
    {
        xcb_connection_t* c = m_probe->Connection();
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_probe->Root(), 0, 0), nullptr),
            &std::free);
        return reply ? std::optional(QPoint(reply->dst_x, reply->dst_y)) : std::nullopt;
    }
    // The window's size.
    std::optional<QSize> Size(xcb_window_t window)
    {
        xcb_connection_t* c = m_probe->Connection();
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
        return reply ? std::optional(QSize(reply->width, reply->height)) : std::nullopt;
    }
    // Whether the bar gets to the place at its laid-out size. The bar maps at the clock's width
    // and widens once its buttons are laid out, a few tens of milliseconds later, setting its
    // place again as it does; a move is asked for after that.
    bool BarAt(QPoint place)
    {
        return Eventually([&] {
            const xcb_window_t bar = Client("TLaunchFrm");
            return Place(bar) == place && Size(bar) == kLaidOut;
        }, kWait);
    }
    std::string Where()
    {
        const auto place = Place(Client("TLaunchFrm"));
        const auto size = Size(Client("TLaunchFrm"));
        return place && size ? "the bar is at " + Position(*place) + ", " + Position({size->width(), size->height()})
                             : "the bar is gone";
    }
public:
    // The ways of moving the bar, which a table of the test names.
    void MoveByCompositor(QPoint place)
    {
        ASSERT_EQ(testsupport::RunXdotool({"windowmove", std::to_string(Client("TLaunchFrm")), std::to_string(place.x()),
                                           std::to_string(place.y())},
                                          m_env, Log()),
                  0);
    }
    // Once mutter has given the new window the focus, which it does on a click of its own as
    // well; then from a point of the caption of the bar at (200, 100), by the distance to the
    // place, each step once the pointer is there.
    void DragByCaption(QPoint place)
    {
        const xcb_window_t bar = Client("TLaunchFrm");
        ASSERT_TRUE(Eventually(
            [&] { return m_probe->Value(m_probe->Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) == bar; }, kWait));
        const QPoint from(240, 110);
        const QPoint to = from + (place - QPoint(200, 100));
        const auto at = [](QPoint p) {
            return std::vector<std::string>{"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y())};
        };
        std::vector<std::string> drag = at(from);
        for (const auto& step : {std::vector<std::string>{"mousedown", "1"}, at((from + to) / 2), at(to),
                                 std::vector<std::string>{"mouseup", "1"}})
            drag.insert(drag.end(), step.begin(), step.end());
        ASSERT_EQ(testsupport::RunXdotool(drag, m_env, Log()), 0);
    }
protected:
    std::string Settings() const { return testsupport::ReadFile(m_dir.Path() / "prefix/drive_c/WINDOWS/MORVANE.INI"); }
    std::filesystem::path Log() const { return m_dir.Path() / "programs.log"; }

    testsupport::TempDir m_dir;
    apptest::HeadlessMutter m_mutter{m_dir.Path()};
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::unique_ptr<testsupport::ScopedEnv> m_authority;
    std::unique_ptr<hosttest::XProbe> m_probe;
    std::vector<std::string> m_env;
};

TEST_F(GnomeSessionE2e, OpensAtItsPlaceAboveATestWindowWithAlwaysOnTop)
{
    auto bar = StartBar("Top=120\r\nLeft=200\r\nAlwaysOnTop=1\r\n");
    ASSERT_TRUE(BarAt(QPoint(200, 120))) << Where();
    const xcb_window_t barWindow = Client("TLaunchFrm");
    const auto states = m_probe->AtomList(barWindow, "_NET_WM_STATE");
    EXPECT_TRUE(std::ranges::find(states, m_probe->Atom("_NET_WM_STATE_ABOVE")) != states.end())
        << "the bar's window does not stay above";

    // A window of the test's own, over the bar's place and made the active one after the bar.
    ChildProcess cover(Bin() / "winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()}, m_env, Log());
    xcb_window_t help = XCB_NONE;
    ASSERT_TRUE(Eventually([&] { return (help = Client("MS_WINHELP")) != XCB_NONE; }, kWait));
    const std::string id = std::to_string(help);
    ASSERT_EQ(testsupport::RunXdotool({"windowmove", id, "150", "80", "windowactivate", id}, m_env, Log()), 0);
    EXPECT_TRUE(Eventually([&] { return m_probe->Value(m_probe->Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW) == help; }, kWait))
        << "the test window was not made active";
    // The compositor's stacking, bottom first: the bar above the active window.
    const auto barAbove = [&] {
        const auto stacking = m_probe->ClientStacking();
        const auto barAt = std::find(stacking.begin(), stacking.end(), barWindow);
        return barAt != stacking.end() && std::find(barAt, stacking.end(), help) == stacking.end();
    };
    EXPECT_TRUE(Eventually(barAbove, kWait));
    EXPECT_TRUE(BarAt(QPoint(200, 120))) << "the bar stays where it was; " << Where();
}

TEST_F(GnomeSessionE2e, SavesThePlaceItIsMovedTo)
{
    // Each way the bar is moved from its stored place at (200, 100).
    const struct {
        const char* name;
        void (GnomeSessionE2e::*move)(QPoint);
        QPoint place;
    } cases[] = {
        {"moved by the compositor, as a pager asks", &GnomeSessionE2e::MoveByCompositor, {300, 250}},
        {"dragged by its caption", &GnomeSessionE2e::DragByCaption, {260, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = StartBar("Top=100\r\nLeft=200\r\n");
        ASSERT_TRUE(BarAt(QPoint(200, 100))) << Where();
        (this->*c.move)(c.place);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(BarAt(c.place)) << Where();
        bar->Signal(SIGTERM);
        EXPECT_EQ(bar->WaitExit(kWait), 0);
        const std::string settings = Settings();
        EXPECT_NE(settings.find("Top=" + std::to_string(c.place.y()) + "\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("Left=" + std::to_string(c.place.x()) + "\r\n"), std::string::npos) << settings;
    }
}

} // namespace
