// The real winhelp binary on an Xvfb display of its own under openbox, driven by keys as a user
// drives it: its place and frame, its menus and buttons, Search, its green jumps on the screen,
// Esc to close it; a missing file brings up a box and a failing exit.
#include "tests/platform/host/XProbe.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

using testsupport::ChildProcess;
using testsupport::Eventually;
using testsupport::FindProgram;

constexpr std::chrono::seconds kTimeout{30};
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class HelpViewerE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = std::getenv("TESSALY_TEST_BIN");
        ASSERT_NE(bin, nullptr) << "TESSALY_TEST_BIN is not set";
        m_bin = bin;
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"})
            if (!FindProgram(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(
            *FindProgram("Xvfb"), std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
            m_dir.Path() / "Xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        m_environment = {"DISPLAY=" + m_xvfb->Name(), "PATH=/usr/bin:/bin", "HOME=" + m_dir.Path().string(),
                         "XDG_RUNTIME_DIR=" + m_runtime.Path().string(), "QT_QPA_PLATFORM=xcb"};
        m_probe = std::make_unique<hosttest::XProbe>(m_xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
        m_probe->Watch(m_probe->Root());
        m_openbox = std::make_unique<ChildProcess>(*FindProgram("openbox"), std::vector<std::string>{"--sm-disable"},
                                                   m_environment, m_dir.Path() / "openbox.log");
        ASSERT_TRUE(m_probe->AwaitWindowManager(testsupport::kWait)) << testsupport::ReadFile(m_dir.Path() / "openbox.log");
    }

    void TearDown() override
    {
        m_openbox.reset();
        m_probe.reset();
        m_xvfb.reset();
    }

    std::unique_ptr<ChildProcess> StartViewer(const std::vector<std::string>& args)
    {
        auto viewer = std::make_unique<ChildProcess>(m_bin / "winhelp", args, m_environment, m_dir.Path() / "winhelp.log");
        EXPECT_TRUE(viewer->Started());
        return viewer;
    }

    std::unique_ptr<ChildProcess> StartOnTheBarsTopic()
    {
        return StartViewer({"-n", "1004", (m_bin / "MORVANE.HLP").string()});
    }

    // Runs xdotool to its end; its output, or nullopt when it failed or did not end in time.
    std::optional<std::string> Xdotool(const std::vector<std::string>& args)
    {
        const auto log = m_dir.Path() / "xdotool.log";
        std::filesystem::remove(log); // the output of this run only
        if (testsupport::RunXdotool(args, m_environment, log) != 0)
            return std::nullopt;
        return testsupport::ReadFile(log);
    }

    // The visible window whose whole title is `title`, once it shows; empty when it does not.
    std::string Window(const std::string& title)
    {
        const auto found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"});
        // The log holds xdotool's messages too; the window ids are the lines of digits.
        std::istringstream lines(found.value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                return line;
        ADD_FAILURE() << "no window titled \"" << title << "\"; viewer log:\n"
                      << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
        return {};
    }

    // Waits for the window titled `title`, gives it the focus and presses the keys.
    void PressKeysIn(const std::string& title, const std::vector<std::string>& keys)
    {
        const std::string window = Window(title);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(Xdotool({"windowactivate", "--sync", window}));
        std::vector<std::string> args{"key", "--delay", "100"};
        args.insert(args.end(), keys.begin(), keys.end());
        ASSERT_TRUE(Xdotool(args));
    }

    std::optional<Geometry> GeometryOf(const std::string& window)
    {
        const auto shell = Xdotool({"getwindowgeometry", "--shell", window});
        if (!shell)
            return std::nullopt;
        Geometry geometry;
        std::istringstream lines(*shell);
        const std::pair<const char*, int*> fields[] = {
            {"X", &geometry.x}, {"Y", &geometry.y}, {"WIDTH", &geometry.width}, {"HEIGHT", &geometry.height}};
        for (std::string line; std::getline(lines, line);)
            for (const auto& [key, field] : fields)
                if (line.starts_with(std::string(key) + "="))
                    *field = std::atoi(line.c_str() + std::strlen(key) + 1);
        return geometry;
    }

    // The whole screen, kept under `name` in the test's folder of the build for a look by eye.
    QImage Screenshot(const std::string& name)
    {
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/" + name;
        ChildProcess import(*FindProgram("import"), {"-window", "root", path}, m_environment, m_dir.Path() / "import.log");
        if (import.WaitExit(kTimeout) != 0)
            return {};
        return QImage(QString::fromStdString(path));
    }

    testsupport::TempDir m_dir;
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::filesystem::path m_bin;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
    std::unique_ptr<hosttest::XProbe> m_probe;
    std::unique_ptr<ChildProcess> m_openbox;
    std::vector<std::string> m_environment;
};

TEST_F(HelpViewerE2e, OpensTheTopicWindowAndEscClosesIt)
{
    auto viewer = StartOnTheBarsTopic();
    PressKeysIn("The launcher bar - Tessaly Help", {"Escape"});
    EXPECT_EQ(viewer->WaitExit(kTimeout), 0) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
}

TEST_F(HelpViewerE2e, AMissingFileIsReportedAndFails)
{
    auto viewer = StartViewer({"-n", "1004", (m_dir.Path() / "MISSING.HLP").string()});
    PressKeysIn("Tessaly Help", {"Return"});
    EXPECT_EQ(viewer->WaitExit(kTimeout), 1) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
}

// Windows 3.1 put help on the right of the screen, over its height, in the frame every window
// had: the window manager adds no title bar of its own above the window.
TEST_F(HelpViewerE2e, StandsOnTheRightOfTheScreenOverItsHeightInItsOwnFrame)
{
    auto viewer = StartOnTheBarsTopic();
    const std::string window = Window("The launcher bar - Tessaly Help");
    ASSERT_FALSE(window.empty());
    std::optional<Geometry> place;
    const bool placed = Eventually([&] {
        place = GeometryOf(window);
        return place && place->x + place->width == kScreenWidth;
    });
    ASSERT_TRUE(place);
    EXPECT_TRUE(placed) << "x " << place->x << ", width " << place->width;
    EXPECT_EQ(place->y, 0);
    EXPECT_EQ(place->height, kScreenHeight);
    EXPECT_GE(place->width, kScreenWidth / 2) << "wide enough for its topics";
    EXPECT_LT(place->width, kScreenWidth) << "leaves the left of the screen to the program it helps with";
    const xcb_window_t id = xcb_window_t(std::stoul(window));
    EXPECT_EQ(m_probe->TopLevelOf(id) == id ? 0 : GeometryOf(std::to_string(m_probe->TopLevelOf(id)))->y, 0)
        << "the manager's frame puts no title bar above the window";
}

TEST_F(HelpViewerE2e, SearchByKeysShowsTheTopicsOfTheKeywordTypedAndGoesToOne)
{
    auto viewer = StartOnTheBarsTopic();
    PressKeysIn("The launcher bar - Tessaly Help", {"alt+s"});
    ASSERT_FALSE(Window("Search").empty()) << "Alt+S opens no Search dialog";
    // The word narrows the keywords to "clock colour"; Enter shows its topics, Enter goes to the first.
    ASSERT_TRUE(Xdotool({"type", "--delay", "50", "clock c"}));
    ASSERT_TRUE(Xdotool({"key", "--delay", "300", "Return", "Return"}));
    EXPECT_FALSE(Window("Clock Control - Tessaly Help").empty());
}

TEST_F(HelpViewerE2e, TheMenusAndTheButtonBarWorkFromTheKeyboard)
{
    auto viewer = StartOnTheBarsTopic();
    // Bookmark, Define..., OK under the topic's own title.
    PressKeysIn("The launcher bar - Tessaly Help", {"alt+m", "d"});
    PressKeysIn("Bookmark Define", {"Return"});
    PressKeysIn("The launcher bar - Tessaly Help", {"alt+c"});
    PressKeysIn("Contents - Tessaly Help", {"alt+m", "1"});
    PressKeysIn("The launcher bar - Tessaly Help", {"alt+b"});
    PressKeysIn("Contents - Tessaly Help", {"alt+t"});
    EXPECT_FALSE(Window("Tessaly Help History").empty());
    PressKeysIn("Contents - Tessaly Help", {"alt+h", "h"});
    PressKeysIn("How to Use Help - Tessaly Help", {"alt+f", "x"});
    EXPECT_EQ(viewer->WaitExit(kTimeout), 0) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
}

// A bookmark defined in one run of the viewer is in the Bookmark menu of the next one.
TEST_F(HelpViewerE2e, ABookmarkDefinedInOneRunTakesTheNextRunToItsTopic)
{
    {
        auto viewer = StartViewer({"-n", "1002", (m_bin / "MORVANE.HLP").string()});
        PressKeysIn("Clock Control - Tessaly Help", {"alt+m", "d"});
        PressKeysIn("Bookmark Define", {"Return"});
        PressKeysIn("Clock Control - Tessaly Help", {"alt+f", "x"});
        ASSERT_EQ(viewer->WaitExit(kTimeout), 0) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
    }
    auto viewer = StartOnTheBarsTopic();
    PressKeysIn("The launcher bar - Tessaly Help", {"alt+m", "1"});
    EXPECT_FALSE(Window("Clock Control - Tessaly Help").empty()) << "the bookmark did not stay";
}

// The jumps of Windows 3.1 help are green and underlined on white; a web page's blue is nowhere.
TEST_F(HelpViewerE2e, TheTopicsJumpsAreGreenOnTheScreenAndNothingIsLinkBlue)
{
    auto viewer = StartOnTheBarsTopic();
    const std::string window = Window("The launcher bar - Tessaly Help");
    ASSERT_FALSE(window.empty());
    const auto place = GeometryOf(window);
    ASSERT_TRUE(place);
    QImage shot;
    int green = 0;
    int blue = 0;
    Eventually([&] {
        shot = Screenshot("help-topic.png");
        green = blue = 0;
        for (int y = place->y + 40; y < std::min(shot.height(), place->y + place->height); ++y)
            for (int x = place->x; x < std::min(shot.width(), place->x + place->width); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                green += pixel == QColor(0, 128, 0);
                blue += pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80;
            }
        return green > 100;
    });
    EXPECT_GT(green, 100) << "the topic's jumps are not green";
    EXPECT_EQ(blue, 0) << "link blue on the screen";
    // An underline is a row of green below the jump's letters: the longest green run spans a word.
    int longest = 0;
    for (int y = place->y; y < std::min(shot.height(), place->y + place->height); ++y)
        for (int x = place->x, run = 0; x < std::min(shot.width(), place->x + place->width); ++x) {
            run = shot.pixelColor(x, y) == QColor(0, 128, 0) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    EXPECT_GE(longest, 30) << "no underline below the jumps";
}

} // namespace
