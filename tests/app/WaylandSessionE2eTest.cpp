// Our programs on a Wayland session, through XWayland, on a headless sway of the test's own: the
// bar opens floating at its stored place, stays above a test window of its own with "Always on
// Top" on, and a move (the compositor's, or the bar's own drag) is the place it saves; a saver
// covers every output.
#include "tests/platform/host/HeadlessSway.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <csignal>

namespace {

using testsupport::ChildProcess;
using testsupport::Eventually;

constexpr std::chrono::seconds kWait{20};

std::filesystem::path Bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// A window in sway's tree: its rectangle on the output and whether it floats.
struct SwayWindow {
    QRect rect;
    bool floating = false;
};

// The X window of that class (WM_CLASS).
std::optional<SwayWindow> FindInTree(const QJsonObject& node, const QString& windowClass, bool floating)
{
    if (node.value("window_properties").toObject().value("class").toString() == windowClass) {
        const QJsonObject r = node.value("rect").toObject();
        return SwayWindow{QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("width").toInt(),
                                r.value("height").toInt()),
                          floating};
    }
    for (const char* list : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(list).toArray())
            if (auto found = FindInTree(child.toObject(), windowClass, std::string_view(list) == "floating_nodes"))
                return found;
    return std::nullopt;
}

class WaylandSessionE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_sway.Ready())
            GTEST_SKIP() << m_sway.Failure();
        for (const char* program : {"xdotool", "grim"})
            if (!testsupport::FindProgram(program))
                GTEST_SKIP() << program << " is not installed";
        m_env = testsupport::ProgramEnvironment(m_sway.XDisplay(), m_dir.Path() / "prefix", m_runtime.Path(), m_dir.Path());
        m_env.push_back("WAYLAND_DISPLAY=" + m_sway.WaylandDisplay().string());
        m_env.push_back("SWAYSOCK=" + m_sway.IpcSocket().string());
    }

    std::unique_ptr<ChildProcess> StartBar(const std::string& windowSettings)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", "[WindowSettings]\r\n" + windowSettings);
        auto bar = std::make_unique<ChildProcess>(Bin() / "morvane", std::vector<std::string>{}, m_env, Log());
        if (!Eventually([this] { return Window("TLaunchFrm").has_value(); }, kWait))
            ADD_FAILURE() << "the bar did not show\n" << testsupport::ReadFile(Log());
        return bar;
    }
    std::optional<SwayWindow> Window(const QString& windowClass)
    {
        const auto tree = m_sway.Message({"-t", "get_tree"});
        return tree ? FindInTree(QJsonDocument::fromJson(QByteArray::fromStdString(*tree)).object(), windowClass, false)
                    : std::nullopt;
    }
    // The bar's window once sway has it at the place; nullopt when it never gets there.
    std::optional<SwayWindow> BarAt(QPoint place)
    {
        std::optional<SwayWindow> bar;
        Eventually([&] { return (bar = Window("TLaunchFrm")) && bar->rect.topLeft() == place; }, kWait);
        return bar && bar->rect.topLeft() == place ? bar : std::nullopt;
    }
    // The whole layout, or with an output's name that output.
    QImage Screenshot(const std::string& output = {})
    {
        const auto shot = m_dir.Path() / "shot.png";
        std::filesystem::remove(shot);
        std::vector<std::string> args{shot.string()};
        if (!output.empty())
            args.insert(args.begin(), {"-o", output});
        ChildProcess grim(*testsupport::FindProgram("grim"), args,
                          {"WAYLAND_DISPLAY=" + m_sway.WaylandDisplay().string()}, Log());
        grim.WaitExit(kWait);
        return QImage(QString::fromStdString(shot.string()));
    }
    std::string Settings() const { return testsupport::ReadFile(m_dir.Path() / "prefix/drive_c/WINDOWS/MORVANE.INI"); }
    std::filesystem::path Log() const { return m_dir.Path() / "programs.log"; }

    testsupport::TempDir m_dir;
    hosttest::HeadlessSway m_sway{m_dir.Path() / "sway.log"};
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::vector<std::string> m_env;
};

TEST_F(WaylandSessionE2e, OpensFloatingAtItsPlaceAboveATestWindowWithAlwaysOnTop)
{
    auto bar = StartBar("Top=120\r\nLeft=200\r\nAlwaysOnTop=1\r\n");
    const auto shown = BarAt(QPoint(200, 120));
    ASSERT_TRUE(shown) << "the bar is not at its stored place: " << m_sway.Message({"-t", "get_tree"}).value_or("");
    EXPECT_TRUE(shown->floating);

    // A window of the test's own, tiled over the whole output and focused after the bar.
    std::optional<SwayWindow> tiled;
    ChildProcess cover(Bin() / "winhelp", {"-n", "1004", (Bin() / "MORVANE.HLP").string()}, m_env, Log());
    ASSERT_TRUE(Eventually([&] { return (tiled = Window("MS_WINHELP")).has_value(); }, kWait))
        << m_sway.Message({"-t", "get_tree"}).value_or("");
    EXPECT_FALSE(tiled->floating);
    EXPECT_TRUE(tiled->rect.contains(QRect(200, 120, 90, 57))) << "it lies under the whole bar";
    // The clock's black face, the client area's first 36 by 36 pixels below the 1-pixel border
    // and the 20-pixel caption, shows over the other window.
    const auto clockShows = [&] {
        const QImage shot = Screenshot();
        int black = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x)
                black += shot.pixelColor(201 + x, 141 + y) == QColor(0, 0, 0) ? 1 : 0;
        return black > 36 * 36 / 2;
    };
    EXPECT_TRUE(Eventually(clockShows, kWait));
    EXPECT_TRUE(BarAt(QPoint(200, 120))) << "the bar stays where it was";
}

TEST_F(WaylandSessionE2e, SavesThePlaceItIsMovedTo)
{
    struct Case {
        const char* name;
        bool byCompositor; // sway's own move, as the user's drag with the modifier does; else the bar's caption
        QPoint place;
    };
    const Case cases[] = {
        {"moved by the compositor", true, {300, 250}},
        {"dragged by its caption", false, {260, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = StartBar("Top=100\r\nLeft=200\r\n");
        ASSERT_TRUE(BarAt(QPoint(200, 100)));
        if (c.byCompositor) {
            ASSERT_TRUE(m_sway.Message({"[class=TLaunchFrm] move absolute position " + std::to_string(c.place.x()) + " "
                                        + std::to_string(c.place.y())}));
        } else {
            // From a point of the caption, by the distance to the place.
            const QPoint from(240, 110);
            const QPoint to = from + (c.place - QPoint(200, 100));
            const auto at = [](QPoint p) { return std::vector<std::string>{"mousemove", std::to_string(p.x()), std::to_string(p.y())}; };
            std::vector<std::string> drag = at(from);
            for (const auto& step : {std::vector<std::string>{"mousedown", "1"}, at((from + to) / 2), at(to),
                                     std::vector<std::string>{"mouseup", "1"}})
                drag.insert(drag.end(), step.begin(), step.end());
            ASSERT_EQ(testsupport::RunXdotool(drag, m_env, Log()), 0);
        }
        EXPECT_TRUE(BarAt(c.place)) << m_sway.Message({"-t", "get_tree"}).value_or("");
        bar->Signal(SIGTERM);
        EXPECT_EQ(bar->WaitExit(kWait), 0);
        const std::string settings = Settings();
        EXPECT_NE(settings.find("Top=" + std::to_string(c.place.y()) + "\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("Left=" + std::to_string(c.place.x()) + "\r\n"), std::string::npos) << settings;
    }
}

TEST_F(WaylandSessionE2e, ASaverCoversEveryOutput)
{
    // A second output to the right of the first.
    ASSERT_TRUE(m_sway.Message({"create_output"}));
    ASSERT_TRUE(m_sway.Message({"output HEADLESS-2 resolution 1024x768 position 1024 0"}));
    // Every sampled pixel black, the blank saver's colour, over sway's grey.
    const auto black = [this](const std::string& output) {
        const QImage shot = Screenshot(output);
        if (shot.size() != QSize(1024, 768))
            return false;
        for (int y = 0; y < 768; y += 16)
            for (int x = 0; x < 1024; x += 16)
                if ((shot.pixel(x, y) & 0xFFFFFF) != 0)
                    return false;
        return true;
    };
    ASSERT_FALSE(black("HEADLESS-2")) << "the outputs start uncovered";
    ChildProcess saver(Bin() / "tessaly-saver", {"blank", "/s"}, m_env, Log());
    for (const char* output : {"HEADLESS-1", "HEADLESS-2"})
        EXPECT_TRUE(Eventually([&] { return black(output); }, kWait))
            << output << "\n" << m_sway.Message({"-t", "get_tree"}).value_or("");
}

} // namespace
