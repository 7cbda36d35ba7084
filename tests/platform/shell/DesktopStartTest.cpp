// ShellExecute on the desktop host: a real script and a real desktop entry are started and
// seen to run by the file they write.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Shell.h"
#include "platform/win/Window.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono;
using testsupport::ReadFile;

// Hands DOS paths to the start calls and checks, in host form, what the started program recorded.
// The fixture puts a shell script into a temporary prefix; it notes its working folder and
// arguments under a .part name and then renames the file, so the final name appears only once the
// content is complete. Each successful start needs a FolderWatch on OUT made before it, then waits
// for the name and reads the file. Refused starts are judged by the return code alone.
constexpr auto kStartTimeout = seconds(20);

// Sees files arrive in a folder; watching starts when it is made, so nothing is missed.
class FolderWatch {
public:
    explicit FolderWatch(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        m_fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        // The script's closing mv arrives as IN_MOVED_TO; IN_CLOSE_WRITE covers a program that
        // writes straight to the final name.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, m_folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // True when the file is there before the timeout.
    bool WaitFor(const std::string& name, milliseconds timeout) const
    {
        const auto deadline = steady_clock::now() + timeout;
        // The folder decides, not the events: a file that came before the poll is found at once,
        // and a wake-up for result.txt.part only leads to another look with the time left.
        while (!std::filesystem::exists(m_folder / name)) {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
            if (m_fd < 0 || left <= milliseconds(0))
                return false;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, int(left.count())) > 0) {
                char events[4096];
                // Empties the queue until the non-blocking read fails; events left behind would
                // make the next poll return at once.
                while (read(m_fd, events, sizeof events) > 0) {
                }
            }
        }
        return true;
    }

private:
    std::filesystem::path m_folder;
    int m_fd = -1;
};

class DesktopStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(C("OUT"));
        std::filesystem::create_directories(C("DOCS"));
        // Writes the folder it runs in and its arguments, one a line, into the file named first.
        m_writer = m_dir.Write("prefix/drive_c/APPS/writer",
                               "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
        std::filesystem::permissions(m_writer, std::filesystem::perms(0755));
    }

    std::filesystem::path C(const std::string& relative) const { return m_dir.Path() / "prefix" / "drive_c" / relative; }

    testsupport::TempDir m_dir;
    // Declared after m_dir because it is built from that folder and must be destroyed before it.
    platform::PlatformContext m_context{m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); }};
    std::filesystem::path m_writer;
};

TEST_F(DesktopStartTest, StartsAScriptThatRuns)
{
    const FolderWatch watch(C("OUT"));
    EXPECT_GT(win::ShellExecute(0, "open", "C:\\APPS\\WRITER", "C:\\OUT\\result.txt two", "C:\\DOCS", win::SW_SHOWNORMAL), 32u);
    ASSERT_TRUE(watch.WaitFor("result.txt", kStartTimeout));
    // The DOS path among the arguments reaches the script as a host path, while "two" passes
    // unchanged.
    EXPECT_EQ(ReadFile(C("OUT/result.txt")), C("DOCS").string() + "\n" + C("OUT/result.txt").string() + "\ntwo\n");
}

TEST_F(DesktopStartTest, LaunchesADesktopEntryThroughGio)
{
    // Path= sets the working folder the script reports, and %f takes the file from the command
    // line.
    m_dir.Write("prefix/drive_c/APPS/writer.desktop",
                "[Desktop Entry]\nType=Application\nName=Writer\nExec=\"" + m_writer.string() + "\" %f\nPath="
                    + C("DOCS").string() + "\n");
    const FolderWatch watch(C("OUT"));
    EXPECT_GT(win::WinExec("C:\\APPS\\WRITER.DESKTOP C:\\OUT\\entry.txt", win::SW_SHOWNORMAL), 31u);
    ASSERT_TRUE(watch.WaitFor("entry.txt", kStartTimeout));
    EXPECT_EQ(ReadFile(C("OUT/entry.txt")), C("DOCS").string() + "\n" + C("OUT/entry.txt").string() + "\n");
}

TEST_F(DesktopStartTest, ReportsWhatTheSystemRefuses)
{
    // The script itself exists and is executable; the missing interpreter is what makes the start
    // fail.
    const auto broken = m_dir.Write("prefix/drive_c/APPS/broken", "#!/nonexistent/interpreter\n");
    std::filesystem::permissions(broken, std::filesystem::perms(0755));
    EXPECT_EQ(win::WinExec("C:\\APPS\\BROKEN", win::SW_SHOWNORMAL), win::UINT(win::ERROR_FILE_NOT_FOUND));
    m_dir.Write("prefix/drive_c/APPS/bad.desktop", "this is no desktop entry\n");
    EXPECT_EQ(win::WinExec("C:\\APPS\\BAD.DESKTOP", win::SW_SHOWNORMAL), win::UINT(win::ERROR_BAD_FORMAT));
}

} // namespace
