// The real winhelp binary on an Xvfb display of its own: its window is found by title and
// closed with Esc; a missing file brings up a box and a failing exit.
#include "tests/platform/host/ChildProcess.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

using hosttest::ChildProcess;
using hosttest::FindProgram;
using hosttest::WaitResult;

constexpr std::chrono::seconds kTimeout{30};

// A program the test waits for to end, with its exit status; stopped and reaped if it does not.
class Program {
public:
    Program(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::filesystem::path& log)
    {
        auto args = argv;
        auto envs = environment;
        std::vector<char*> argp;
        std::vector<char*> envp;
        for (auto& a : args)
            argp.push_back(a.data());
        for (auto& e : envs)
            envp.push_back(e.data());
        argp.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            return;
        m_pid = pid;
        m_pidFd = int(syscall(SYS_pidfd_open, pid, 0));
    }

    ~Program()
    {
        if (m_pid > 0 && !WaitExit(std::chrono::milliseconds(0))) {
            kill(m_pid, SIGTERM);
            if (!WaitExit(kTimeout)) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
        if (m_pidFd >= 0)
            close(m_pidFd);
    }

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0 && m_pidFd >= 0; }

    // The exit status once the program has ended within the timeout.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout)
    {
        if (m_status)
            return m_status;
        if (!Started())
            return std::nullopt;
        pollfd ended{m_pidFd, POLLIN, 0};
        if (poll(&ended, 1, int(timeout.count())) <= 0)
            return std::nullopt;
        int status = 0;
        if (waitpid(m_pid, &status, 0) != m_pid)
            return std::nullopt;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

private:
    pid_t m_pid = -1;
    int m_pidFd = -1;
    std::optional<int> m_status;
};

class HelpViewerE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = std::getenv("TESSALY_TEST_BIN");
        ASSERT_NE(bin, nullptr) << "TESSALY_TEST_BIN is not set";
        m_bin = bin;
        const auto xvfb = FindProgram("Xvfb");
        m_xdotool = FindProgram("xdotool").value_or("");
        if (!xvfb || m_xdotool.empty())
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*xvfb, "1024x768x24", m_dir.Path() / "Xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        const auto runtime = m_dir.Path() / "run";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        m_environment = {"DISPLAY=" + m_xvfb->Name(), "PATH=/usr/bin:/bin", "HOME=" + m_dir.Path().string(),
                         "XDG_RUNTIME_DIR=" + runtime.string(), "QT_QPA_PLATFORM=xcb"};
    }

    std::unique_ptr<Program> StartViewer(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{(m_bin / "winhelp").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        auto viewer = std::make_unique<Program>(argv, m_environment, m_dir.Path() / "winhelp.log");
        EXPECT_TRUE(viewer->Started());
        return viewer;
    }

    // Runs xdotool to its end; its output, or nullopt when it failed or did not end in time.
    std::optional<std::string> Xdotool(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{m_xdotool.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto log = m_dir.Path() / "xdotool.log";
        Program run(argv, m_environment, log);
        if (run.WaitExit(kTimeout) != 0)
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
    std::filesystem::path m_bin;
    std::filesystem::path m_xdotool;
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
