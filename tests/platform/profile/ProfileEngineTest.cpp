// The engine's cache and its refused writes, on host paths.
#include "platform/profile/ProfileEngine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::FolderEntries;
using testsupport::ReadFile;
using testsupport::TempDir;

// Rewrites the file in place (same inode) and gives it the modification time asked for.
void RewriteInPlace(const fs::path& path, const std::string& bytes, fs::file_time_type modified)
{
    // "r+b" neither creates nor truncates, so the inode stays. Bytes shorter than the old content
    // would leave its tail behind; the callers pass the same length or more.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    // Set after the close, because the flush at closing would stamp the current time over it.
    fs::last_write_time(path, modified);
}

// Each test gets its own folder and an engine with nothing parsed yet. m_dir must stay the first
// member, since the others are initialized from it.
class ProfileEngineTest : public ::testing::Test {
protected:
    TempDir m_dir;
    profile::ProfileEngine m_engine{m_dir.Path()};
    fs::path m_file = m_dir.Write("test.ini", "; kept\r\n[Desktop]\r\nWallpaper=old.bmp\r\n");
    const std::string m_original = ReadFile(m_file);
};

TEST_F(ProfileEngineTest, FileChangedBehindItsBackIsReadAgain)
{
    // A fixed time in the past lets each step below choose whether the time differs from what the
    // engine last saw.
    const auto t0 = fs::last_write_time(m_file) - std::chrono::hours(1);
    fs::last_write_time(m_file, t0);
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "old.bmp");

    // Same size, same inode and same time: the parsed copy is what is read.
    RewriteInPlace(m_file, "; kept\r\n[Desktop]\r\nWallpaper=new.bmp\r\n", t0);
    // The old value, though the disk holds the new one, proves that the file was not parsed again.
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "old.bmp");

    // Same size, a new modification time.
    RewriteInPlace(m_file, "; kept\r\n[Desktop]\r\nWallpaper=new.bmp\r\n", t0 + std::chrono::seconds(1));
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "new.bmp");

    // A different size with the old time.
    RewriteInPlace(m_file, "; kept\r\n[Desktop]\r\nWallpaper=longer.bmp\r\n", t0 + std::chrono::seconds(1));
    // The time is the same as in the step before; only the size differs, by the three bytes that
    // "longer.bmp" has over "new.bmp".
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "longer.bmp");

    fs::remove(m_file);
    // A removed file must read as having no value and no keys, not as its last parsed copy.
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), std::nullopt);
    EXPECT_TRUE(m_engine.KeyNames(m_file, "Desktop").empty());
}

TEST_F(ProfileEngineTest, ReadAfterOwnWriteSeesTheWrite)
{
    ASSERT_TRUE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "a.bmp"));
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "a.bmp");
    // Two values of equal length written in quick succession may leave size and time alike, so the
    // engine must not take its older copy for current.
    ASSERT_TRUE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "b.bmp"));
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "b.bmp");
    EXPECT_EQ(ReadFile(m_file), "; kept\r\n[Desktop]\r\nWallpaper=b.bmp\r\n");
}

// What observers hear, one line per file of a save: "name: section,section".
std::vector<std::string> Heard(const std::vector<std::vector<profile::SavedFile>>& saves)
{
    std::vector<std::string> lines;
    for (const auto& save : saves) {
        // Spaces part the files and sections, so a save of two files gives one line such as "save
        // test.ini: sounds Desktop other.ini: Desktop".
        std::string line = "save";
        for (const auto& file : save) {
            line += " " + file.file.filename().string() + ":";
            for (const auto& section : file.sections)
                line += " " + section;
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ProfileEngineTest, ObserversHearEachCommittedSaveWithItsFilesAndSections)
{
    std::vector<std::vector<profile::SavedFile>> saves;
    // The observer refers to a local list, so the engine must save nothing after the test body has
    // ended.
    m_engine.AddSaveObserver([&](const std::vector<profile::SavedFile>& saved) { saves.push_back(saved); });
    const fs::path other = m_dir.Path() / "other.ini";

    ASSERT_TRUE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "a.bmp"));
    ASSERT_TRUE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "a.bmp")); // no change: nothing heard
    ASSERT_TRUE(m_engine.DeleteKey(m_file, "Colors", "Nothing"));              // nothing to remove
    // The batch touches test.ini, then other.ini, then test.ini again, and spells one section two
    // ways. It must be heard as one save, with each file once and "Sounds" folded into the first
    // spelling, "sounds".
    m_engine.BeginBatch();
    ASSERT_TRUE(m_engine.WriteString(m_file, "sounds", "SystemStart", "x.wav"));
    ASSERT_TRUE(m_engine.WriteString(other, "Desktop", "Tile", "1"));
    ASSERT_TRUE(m_engine.WriteString(m_file, "Sounds", "SystemExit", "y.wav"));
    ASSERT_TRUE(m_engine.DeleteSection(m_file, "Desktop"));
    EXPECT_EQ(saves.size(), 1u) << "a batch is heard when it ends";
    EXPECT_EQ(m_engine.EndBatch(true), std::nullopt);
    m_engine.BeginBatch();
    ASSERT_TRUE(m_engine.WriteString(m_file, "sounds", "SystemStart", "z.wav"));
    // Ending with false drops the batch: it returns no refused file either, and the observer hears
    // nothing of z.wav.
    EXPECT_EQ(m_engine.EndBatch(false), std::nullopt);

    EXPECT_EQ(Heard(saves), (std::vector<std::string>{"save test.ini: Desktop",
                                                      "save test.ini: sounds Desktop other.ini: Desktop"}));
}

TEST_F(ProfileEngineTest, ReadOnlyFileRefusesEveryChange)
{
    // The folder stays writable, so replacing the file by a rename would still work; the refusal
    // has to come from the file's own mode.
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "new.bmp"));
    EXPECT_FALSE(m_engine.WriteString(m_file, "Colors", "Background", "0"));
    EXPECT_FALSE(m_engine.DeleteKey(m_file, "Desktop", "Wallpaper"));
    EXPECT_FALSE(m_engine.DeleteSection(m_file, "Desktop"));
    EXPECT_EQ(ReadFile(m_file), m_original);
    EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"test.ini"});
    // The refused changes must not linger in the parsed copy either.
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "old.bmp");
}

TEST_F(ProfileEngineTest, ReadOnlyFolderRefusesNewAndExistingFiles)
{
    // Without write permission on the folder no temporary can be made in it. test.ini itself is
    // still writable, so the refusal also shows that the engine does not fall back to writing in
    // place. Root is not bound by these modes.
    fs::permissions(m_dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec);
    EXPECT_FALSE(m_engine.WriteString(m_file, "Desktop", "Wallpaper", "new.bmp"));
    EXPECT_FALSE(m_engine.WriteString(m_dir.Path() / "new.ini", "a", "b", "c"));
    EXPECT_EQ(ReadFile(m_file), m_original);
    EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"test.ini"});
}

TEST_F(ProfileEngineTest, MissingFolderRefused)
{
    EXPECT_FALSE(m_engine.WriteString(m_dir.Path() / "none" / "new.ini", "a", "b", "c"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "none"));
}

TEST_F(ProfileEngineTest, FileThatCannotBeReadIsNotReplaced)
{
    // A folder exists under the name but cannot be read as a file. That must count as a failure,
    // not as a missing file to be created.
    const fs::path folderNamedLikeAFile = m_dir.Path() / "odd.ini";
    fs::create_directory(folderNamedLikeAFile);
    EXPECT_FALSE(m_engine.WriteString(folderNamedLikeAFile, "a", "b", "c"));
    EXPECT_TRUE(fs::is_directory(folderNamedLikeAFile));
    EXPECT_TRUE(fs::is_empty(folderNamedLikeAFile));
}

TEST_F(ProfileEngineTest, FailedWriteLeavesTheFileAndNoTemporary)
{
    // A file size limit makes the write itself fail, as a full disk does.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG
    // instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The original's 38 bytes fit into 64, while the new content needs 38 - 7 + 200 = 231. Only
    // the soft limit is lowered, so it can be raised again without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = m_engine.WriteString(m_file, "Desktop", "Wallpaper", std::string(200, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are restored before the checks, as both hold for the whole process and
    // would affect the test's own output and later tests.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile(m_file), m_original);
    EXPECT_EQ(FolderEntries(m_dir.Path()), std::vector<std::string>{"test.ini"});
    EXPECT_EQ(m_engine.ReadString(m_file, "Desktop", "Wallpaper"), "old.bmp");
}

TEST_F(ProfileEngineTest, ReplacementKeepsModeAndLinks)
{
    // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a mode that
    // was not carried over would show.
    fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = m_dir.Path() / "link.ini";
    fs::create_symlink(m_file, link);

    // Written through the link, the change must land in the file it points to; a rename onto the
    // link's own name would turn it into a regular file.
    ASSERT_TRUE(m_engine.WriteString(link, "Desktop", "Wallpaper", "new.bmp"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(m_file), "; kept\r\n[Desktop]\r\nWallpaper=new.bmp\r\n");
    EXPECT_EQ(fs::status(m_file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(m_dir.Path()), (std::vector<std::string>{"link.ini", "test.ini"}));
}

TEST_F(ProfileEngineTest, NewFileTakesTheUmask)
{
    // The umask is process-wide, so it is put back before an assertion can leave the test.
    const mode_t old = ::umask(027);
    const fs::path file = m_dir.Path() / "new.ini";
    const bool written = m_engine.WriteString(file, "a", "b", "c");
    ::umask(old);
    ASSERT_TRUE(written);
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // 0666 without the bits of 027 is 0640; the mask 07777 strips the file type from st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(file), "[a]\r\nb=c\r\n");
}

} // namespace
