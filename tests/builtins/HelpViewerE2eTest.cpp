// The real winhelp binary on an Xvfb display of its own: its window is found by title and
// closed with Esc; a missing file brings up a box and a failing exit.
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;

constexpr std::chrono::seconds kTimeout{30};

class HelpViewerE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = std::getenv("TESSALY_TEST_BIN");
        ASSERT_NE(bin, nullptr) << "TESSALY_TEST_BIN is not set";
        m_bin = bin;
        const auto xvfb = FindProgram("Xvfb");
        if (!xvfb || !FindProgram("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*xvfb, "1024x768x24", m_dir.Path() / "Xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        m_environment = {"DISPLAY=" + m_xvfb->Name(), "PATH=/usr/bin:/bin", "HOME=" + m_dir.Path().string(),
                         "XDG_RUNTIME_DIR=" + m_runtime.Path().string(), "QT_QPA_PLATFORM=xcb"};
    }

    std::unique_ptr<ChildProcess> StartViewer(const std::vector<std::string>& args)
    {
        auto viewer = std::make_unique<ChildProcess>(m_bin / "winhelp", args, m_environment, m_dir.Path() / "winhelp.log");
        EXPECT_TRUE(viewer->Started());
        return viewer;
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

    // Waits for a visible window whose whole title is `title`, gives it the focus and presses a key.
    void PressKeyIn(const std::string& title, const std::string& key)
    {
        const auto found = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"});
        ASSERT_TRUE(found) << "no window titled \"" << title << "\"; viewer log:\n"
                           << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
        // The log holds xdotool's messages too; the window ids are the lines of digits.
        std::string window;
        std::istringstream lines(*found);
        for (std::string line; window.empty() && std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                window = line;
        ASSERT_FALSE(window.empty()) << *found;
        ASSERT_TRUE(Xdotool({"windowfocus", "--sync", window}));
        ASSERT_TRUE(Xdotool({"key", key}));
    }

    testsupport::TempDir m_dir;
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::filesystem::path m_bin;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
    std::vector<std::string> m_environment;
};

TEST_F(HelpViewerE2e, OpensTheTopicWindowAndEscClosesIt)
{
    auto viewer = StartViewer({"-n", "1004", (m_bin / "MORVANE.HLP").string()});
    PressKeyIn("The launcher bar - Tessaly Help", "Escape");
    EXPECT_EQ(viewer->WaitExit(kTimeout), 0) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
}

TEST_F(HelpViewerE2e, AMissingFileIsReportedAndFails)
{
    auto viewer = StartViewer({"-n", "1004", (m_dir.Path() / "MISSING.HLP").string()});
    PressKeyIn("Tessaly Help", "Return");
    EXPECT_EQ(viewer->WaitExit(kTimeout), 1) << testsupport::ReadFile(m_dir.Path() / "winhelp.log");
}

} // namespace
