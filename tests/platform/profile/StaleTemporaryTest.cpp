// What a save cut short leaves behind: the first use of a folder removes the temporary files
// of writers that are gone, and nothing else.
#include "platform/profile/ProfileEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(StaleTemporaryTest, FirstUseOfAFolderRemovesOnlyTheFilesOfEndedWriters)
{
    TempDir dir;
    const fs::path settings = dir.Write("MORVANE.INI", "[WindowSettings]\r\nTop=50\r\n");
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool kept;
    };
    const std::vector<Case> cases = {
        {".MORVANE.INI." + dead + "-0.tmp", false},
        {".WIN.INI." + dead + "-17.tmp", false},
        {".MORVANE.INI." + live + "-3.tmp", true},       // a writer that still runs
        {".MORVANE.INI.1-0.tmp", true},                   // a process this user may not signal
        {"MORVANE.INI." + dead + "-0.tmp", true},         // not hidden: not one of ours
        {".MORVANE.INI." + dead + ".tmp", true},          // no counter
        {".MORVANE.INI." + dead + "-0.tmp.bak", true},
        {".MORVANE.INI." + dead + "-x.tmp", true},
        {".MORVANE.INI.-" + dead + "-0.tmp", true},
        {"." + dead + "-0.tmp", true},                    // no file name before the pid
        {"notes.txt", true},
    };
    for (const auto& c : cases)
        dir.Write(c.name, "partial");
    // A folder and a link of our naming are not files this layer wrote.
    fs::create_directory(dir.Path() / (".DIR.INI." + dead + "-0.tmp"));
    fs::create_symlink(settings, dir.Path() / (".LINK.INI." + dead + "-0.tmp"));

    EXPECT_EQ(profile::ProfileEngine().ReadString(settings, "WindowSettings", "Top"), "50");

    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir.Path() / c.name), c.kept) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.Path() / (".DIR.INI." + dead + "-0.tmp")));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / (".LINK.INI." + dead + "-0.tmp")));
    EXPECT_EQ(testsupport::ReadFile(settings), "[WindowSettings]\r\nTop=50\r\n");
}

} // namespace
