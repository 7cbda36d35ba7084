// What a save cut short leaves behind: the first use of a folder removes the temporary files
// of writers that are gone, and nothing else; a save record left by an ended writer is completed
// when it is whole and dropped when it is not.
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

    EXPECT_EQ(profile::ProfileEngine(dir.Path()).ReadString(settings, "WindowSettings", "Top"), "50");

    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(dir.Path() / c.name), c.kept) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.Path() / (".DIR.INI." + dead + "-0.tmp")));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / (".LINK.INI." + dead + "-0.tmp")));
    EXPECT_EQ(testsupport::ReadFile(settings), "[WindowSettings]\r\nTop=50\r\n");
}

// A record as the engine writes it: a head, each replacement's and its file's path, an end.
std::string Record(const std::vector<std::pair<fs::path, fs::path>>& files, bool ended)
{
    std::string text("tessaly profile save");
    text += '\0';
    for (const auto& [temporary, target] : files)
        text += temporary.string() + '\0' + target.string() + '\0';
    if (ended)
        text += std::string("end") + '\0';
    return text;
}

TEST(StaleTemporaryTest, ARecordOfAnEndedWriterIsCompletedWhenWholeAndDroppedWhenNot)
{
    struct Case {
        const char* what;
        bool ended;
        bool writerEnded;
        bool foreignTemporary; // the record names, as a replacement, a file the writer did not make
        bool completed;
    };
    const Case cases[] = {
        {"whole", true, true, false, true},
        {"torn", false, true, false, false},
        {"naming another file", true, true, true, false},
        {"of a writer that still runs", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path winIni = dir.Write("WINDOWS/WIN.INI", "old win\r\n");
        const fs::path settings = dir.Write("WINDOWS/MORVANE.INI", "old settings\r\n");
        const std::string writer = std::to_string(c.writerEnded ? EndedProcess() : ::getpid());
        const fs::path winTemporary = dir.Write("WINDOWS/.WIN.INI." + writer + "-0.tmp", "new win\r\n");
        const fs::path settingsTemporary = c.foreignTemporary
                                               ? dir.Write("WINDOWS/notes.txt", "new settings\r\n")
                                               : dir.Write("WINDOWS/.MORVANE.INI." + writer + "-0.tmp", "new settings\r\n");
        // The kill came between the renames: one replacement is in place already.
        dir.Write("WINDOWS/MORVANE.INI", "new settings\r\n");
        if (!c.foreignTemporary)
            fs::remove(settingsTemporary);
        const fs::path record =
            dir.Write(".profile-commit." + writer, Record({{settingsTemporary, settings}, {winTemporary, winIni}}, c.ended));

        const profile::ProfileEngine engine(dir.Path());
        EXPECT_EQ(testsupport::ReadFile(winIni), c.completed ? "new win\r\n" : "old win\r\n");
        EXPECT_EQ(fs::exists(winTemporary), !c.writerEnded);
        EXPECT_EQ(fs::exists(record), !c.writerEnded);
        if (c.foreignTemporary) {
            EXPECT_TRUE(fs::exists(settingsTemporary)) << "a file the writer did not make is not touched";
        }
    }
}

} // namespace
