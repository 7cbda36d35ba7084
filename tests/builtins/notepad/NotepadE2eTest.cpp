// The notepad under Xvfb with openbox: the window draws its own Windows 3.1 caption, in WIN.INI's
// ActiveTitle colour, at the very top of the window, and the manager adds no title bar above it.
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
#include <optional>
#include <sstream>

namespace {

using testsupport::ChildProcess;
using testsupport::Eventually;
using testsupport::kWait;

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class NotepadE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"})
            if (!testsupport::FindProgram(tool))
                GTEST_SKIP() << tool << " is not installed";
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*testsupport::FindProgram("Xvfb"), "1024x768x24",
                                                         m_dir.Path() / "Xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        m_probe = std::make_unique<hosttest::XProbe>(m_xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
        m_probe->Watch(m_probe->Root());
        m_openbox = Start("openbox", {"--sm-disable"}, Environment(m_dir.Path() / "wm"));
        ASSERT_TRUE(m_probe->AwaitWindowManager(kWait)) << testsupport::ReadFile(Log());
    }

    void TearDown() override
    {
        m_openbox.reset();
        m_probe.reset();
        m_xvfb.reset();
    }

    std::filesystem::path Log() const { return m_dir.Path() / "programs.log"; }

    // A machine of its own under `home`: its prefix, runtime folder and home.
    std::vector<std::string> Environment(const std::filesystem::path& home)
    {
        m_runtimes.push_back(std::make_unique<testsupport::RuntimeFolder>(home / "run"));
        return {"DISPLAY=" + m_xvfb->Name(), "HOME=" + home.string(), "TESSALY_PREFIX=" + (home / "prefix").string(),
                "XDG_RUNTIME_DIR=" + m_runtimes.back()->Path().string(), "QT_QPA_PLATFORM=xcb",
                "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    }

    std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::string>& environment)
    {
        const auto path = program.find('/') == std::string::npos ? testsupport::FindProgram(program) : program;
        return std::make_unique<ChildProcess>(path.value_or(program), args, environment, Log());
    }

    // A tool's output once it ended well; nullopt otherwise.
    std::optional<std::string> Tool(const std::string& tool, const std::vector<std::string>& args)
    {
        const auto output = m_dir.Path() / "tool.out";
        std::filesystem::remove(output);
        const std::vector<std::string> environment{"DISPLAY=" + m_xvfb->Name()};
        const std::optional<int> exit = tool == "xdotool"
            ? testsupport::RunXdotool(args, environment, output)
            : ChildProcess(*testsupport::FindProgram(tool), args, environment, output).WaitExit(kWait);
        if (exit != 0)
            return std::nullopt;
        return testsupport::ReadFile(output);
    }

    // The whole screen, kept under `name` in the test's folder of the build for a look by eye.
    QImage Screenshot(const std::string& name)
    {
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/" + name;
        if (!Tool("import", {"-window", "root", path}))
            return {};
        return QImage(QString::fromStdString(path));
    }

    // The window titled `title` moved to (x, y) and activated; its place and size as X reports them.
    std::optional<Geometry> PlaceWindow(const std::string& title, int x, int y)
    {
        const std::string pattern = "^" + title + "$";
        if (!Tool("xdotool", {"search", "--sync", "--onlyvisible", "--name", pattern, "windowmove", "--sync", "%@",
                              std::to_string(x), std::to_string(y), "windowactivate", "--sync", "%@"}))
            return std::nullopt;
        const auto shell = Tool("xdotool", {"search", "--onlyvisible", "--name", pattern, "getwindowgeometry", "--shell"});
        if (!shell)
            return std::nullopt;
        Geometry geometry;
        std::istringstream lines(*shell);
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (key == "X")
                geometry.x = value;
            else if (key == "Y")
                geometry.y = value;
            else if (key == "WIDTH")
                geometry.width = value;
            else if (key == "HEIGHT")
                geometry.height = value;
        }
        return geometry;
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
    std::unique_ptr<hosttest::XProbe> m_probe;
    std::vector<std::unique_ptr<testsupport::RuntimeFolder>> m_runtimes;
    std::unique_ptr<ChildProcess> m_openbox;
};

TEST_F(NotepadE2e, DrawsItsOwnCaptionInTheActiveTitleColourWithNoTitleBarOfTheManager)
{
    struct Row {
        const char* name;
        // WIN.INI's text, or none for the prefix's own.
        const char* winIni;
        QColor caption;
    };
    const Row rows[] = {
        {"default", nullptr, QColor(0, 0, 128)},
        {"scheme", "[colors]\r\nActiveTitle=128 0 64\r\n", QColor(128, 0, 64)},
    };
    const char* const kBin = std::getenv("TESSALY_TEST_BIN");
    ASSERT_NE(kBin, nullptr) << "TESSALY_TEST_BIN is not set";
    const QImage before = Screenshot("notepad-before.png");
    ASSERT_FALSE(before.isNull());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto home = m_dir.Path() / row.name;
        if (row.winIni)
            m_dir.Write(std::filesystem::path(row.name) / "prefix/drive_c/WINDOWS/WIN.INI", row.winIni);
        const auto text = m_dir.Write(std::filesystem::path(row.name) / "readme.txt", "Hello\r\n");
        auto notepad = Start(std::string(kBin) + "/notepad", {text.string()}, Environment(home));
        const auto window = PlaceWindow("readme.txt - Notepad", 100, 120);
        ASSERT_TRUE(window) << testsupport::ReadFile(Log());
        ASSERT_GT(window->width, 300);

        // Across the caption band, rows 4 to 21 inside the four-pixel sizing frame, away from the
        // centred title, in the caption colour once the window is drawn active.
        const int bandY = window->y + 8;
        const std::vector<int> bandX = {window->x + 30, window->x + 80, window->x + window->width - 60};
        QImage shot;
        const bool drawn = Eventually([&] {
            shot = Screenshot(std::string("notepad-") + row.name + ".png");
            if (shot.isNull())
                return false;
            for (int x : bandX)
                if (shot.pixelColor(x, bandY) != row.caption)
                    return false;
            return true;
        });
        ASSERT_TRUE(drawn) << "caption pixel " << shot.pixelColor(bandX[0], bandY).name().toStdString();
        // The window's own outer line is its top row; above it the screen is as it was before.
        EXPECT_EQ(shot.pixelColor(window->x + 30, window->y), QColor(0, 0, 0));
        for (int above : {2, 10, 20})
            for (int x : bandX)
                EXPECT_EQ(shot.pixelColor(x, window->y - above), before.pixelColor(x, window->y - above))
                    << "something drawn " << above << " pixels above the window at x " << x;
        notepad.reset();
    }
}

} // namespace
