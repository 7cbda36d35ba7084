/*
 * Exercises a cache that finds the real spelling of a name in a host folder without regard to
 * case. The tests build folders on disk, look names up through one cache, change the folder and
 * look again. Much of the work is in the timestamps: a remembered listing may be reused only if
 * the folder's modification time would have revealed a change, so the tests age folders or set
 * their times by hand to separate reuse from a new listing.
 */
#include "platform/dos/DirectoryCache.h"
#include "tests/platform/dos/PrefixFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace dostest {
namespace {

using DirectoryCacheTest = PrefixFixture;

struct MatchCase {
    std::vector<std::string> names; // created in this order
    std::string query;
    std::optional<std::string> expected;
};

// Without an exact match the lowest name in byte order wins, so capitals come before small
// letters: for README.TXT, "ReadMe.txt" beats "readme.txt" because R (0x52) is below r (0x72). The
// creation order in the rows must not matter.
TEST_F(DirectoryCacheTest, MatchesWithoutCaseExactSpellingFirstThenByteOrder)
{
    const MatchCase cases[] = {
        {{"WIN.INI"}, "win.ini", "WIN.INI"},
        {{"Arcade.Bmp"}, "ARCADE.BMP", "Arcade.Bmp"},
        {{"readme.txt", "ReadMe.txt"}, "README.TXT", "ReadMe.txt"},
        {{"readme.txt", "ReadMe.txt", "README.TXT"}, "readme.txt", "readme.txt"},
        {{"readme.txt", "ReadMe.txt", "README.TXT"}, "ReadMe.TXT", "README.TXT"},
        {{"b", "B"}, "b", "b"},
        {{"other.txt"}, "missing.txt", std::nullopt},
        // Only ASCII letters fold: other bytes must be equal.
        {{"\xC3\xA9t\xC3\xA9.txt"}, "\xC3\x89T\xC3\x89.TXT", std::nullopt},
        {{"\xC3\xA9t\xC3\xA9.txt"}, "\xC3\xA9T\xC3\xA9.TXT", "\xC3\xA9t\xC3\xA9.txt"},
    };
    int row = 0;
    for (const auto& c : cases) {
        // Each row has its own folder, so files of one case can't match in another. Touch is given
        // the path relative to the temporary folder, hence folder.filename().
        const auto folder = m_dir.Path() / ("case" + std::to_string(row++));
        for (const auto& name : c.names)
            Touch(folder.filename() / name);
        dos::DirectoryCache cache;
        EXPECT_EQ(cache.Find(folder, c.query), c.expected) << "row " << row - 1 << " query " << c.query;
    }
}

TEST_F(DirectoryCacheTest, FolderThatCannotBeListedMatchesNothing)
{
    Touch("plain");
    dos::DirectoryCache cache;
    // A plain file and a missing path both give an empty result, not an error.
    EXPECT_EQ(cache.Find(m_dir.Path() / "plain", "x"), std::nullopt);
    EXPECT_EQ(cache.Find(m_dir.Path() / "absent", "x"), std::nullopt);
}

TEST_F(DirectoryCacheTest, FileCreatedOrRenamedAfterTheListingIsFound)
{
    // "aged": the listing is trusted and only the new modification time can reveal the change;
    // "fresh": the change lands in the same timestamp tick as the listing.
    for (const bool aged : {true, false}) {
        const auto folder = m_dir.Path() / (aged ? "aged" : "fresh");
        Touch(folder.filename() / "Old.txt");
        if (aged)
            AgeFolder(folder);
        dos::DirectoryCache cache;
        // This miss makes the cache list the folder; the same cache must then notice both the new
        // file and the rename.
        EXPECT_EQ(cache.Find(folder, "new.txt"), std::nullopt);
        Touch(folder.filename() / "NEW.TXT");
        EXPECT_EQ(cache.Find(folder, "new.txt"), "NEW.TXT") << folder;
        std::filesystem::rename(folder / "Old.txt", folder / "renamed.TXT");
        EXPECT_EQ(cache.Find(folder, "old.txt"), std::nullopt) << folder;
        EXPECT_EQ(cache.Find(folder, "RENAMED.txt"), "renamed.TXT") << folder;
    }
}

TEST_F(DirectoryCacheTest, ListingIsTrustedOnlyOnceItsTimestampTickHasPassed)
{
    // A change within the same timestamp tick leaves the folder's time as it was; the folder's
    // time is put back after each change here to play that change.
    struct Case {
        // The last field tells whether the second lookup is expected to list the folder again and
        // so see the added file.
        const char* name;
        time_t secondsFromNow;
        bool wholeSeconds; // as filesystems that keep no fractions stamp
        bool seesChange;
    };
    const Case cases[] = {
        {"an hour old", -3600, false, false},
        {"in the future", 3600, false, true},
        {"one second old, whole seconds", -1, true, true},
        {"an hour old, whole seconds", -3600, true, false},
    };
    for (const auto& c : cases) {
        const auto folder = m_dir.Path() / c.name;
        Touch(folder.filename() / "A.TXT");
        timespec stamp{};
        clock_gettime(CLOCK_REALTIME, &stamp);
        stamp.tv_sec += c.secondsFromNow;
        // A fraction of half a second marks the stamp as coming from a filesystem that keeps
        // fractions; zero plays one that stamps whole seconds. With whole seconds a stamp set one
        // second back is still too recent to be trusted.
        stamp.tv_nsec = c.wholeSeconds ? 0 : 500000000;
        const timespec times[2] = {stamp, stamp};
        // Set after Touch, because creating a file in the folder updates its modification time.
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);

        dos::DirectoryCache cache;
        EXPECT_EQ(cache.Find(folder, "a.txt"), "A.TXT") << c.name;
        Touch(folder.filename() / "B.TXT");
        // Puts back the very time the cache saw, so the time can't give B.TXT away. It is found
        // only if the cache distrusted its listing; for the hour-old folders the remembered
        // listing answers and the file stays unseen.
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
        EXPECT_EQ(cache.Find(folder, "b.txt").has_value(), c.seesChange) << c.name;
    }
}

// Path and modification time are made equal for both folders, so the cache has to tell them apart
// by the folder's own identity.
TEST_F(DirectoryCacheTest, FolderReplacedUnderTheSameTimeIsListedAgain)
{
    const auto folder = m_dir.Path() / "dir";
    Touch("dir/First.txt");
    // Without aging, the listing would be too recent to trust and would be read again anyway,
    // proving nothing about the replacement.
    AgeFolder(folder);
    dos::DirectoryCache cache;
    EXPECT_EQ(cache.Find(folder, "first.txt"), "First.txt");

    // Renamed and not deleted: the old folder still exists and keeps its inode, so the new one
    // can't be given the same number.
    std::filesystem::rename(folder, m_dir.Path() / "old-dir");
    Touch("dir/Second.txt");
    struct stat before {};
    ASSERT_EQ(::stat((m_dir.Path() / "old-dir").c_str(), &before), 0);
    const timespec times[2] = {before.st_mtim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);

    EXPECT_EQ(cache.Find(folder, "first.txt"), std::nullopt);
    EXPECT_EQ(cache.Find(folder, "second.txt"), "Second.txt");
}

TEST_F(DirectoryCacheTest, LookupsFromSeveralThreadsAgree)
{
    // The threads share one cache but each looks in its own eight folders, so first listings and
    // repeated lookups of different folders overlap in time. 200 rounds visit each folder 25
    // times.
    constexpr int kThreads = 4;
    for (int t = 0; t < kThreads; ++t)
        for (int f = 0; f < 8; ++f)
            Touch("t" + std::to_string(t) + "/f" + std::to_string(f) + "/File.Txt");
    dos::DirectoryCache cache;
    // One counter per thread keeps the counting free of data races without a lock; the sum is
    // compared after the joins, when no thread writes any more.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                const auto folder = m_dir.Path() / ("t" + std::to_string(t)) / ("f" + std::to_string(round % 8));
                if (cache.Find(folder, "FILE.TXT") != "File.Txt")
                    ++wrong[t];
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

} // namespace
} // namespace dostest
