// A writer killed with SIGKILL in the middle of its writes leaves the old or the new file,
// whole, never a cut or mixed one.
#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileEngine.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

fs::path HelperPath(const std::string& name)
{
    if (const char* bin = std::getenv("TESSALY_TEST_BIN"); bin && *bin)
        return fs::path(bin) / name;
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

fs::path WriterPath() { return HelperPath("profile-writer"); }

// A settings file large enough that each write takes a while, with the changing key between
// sections that must come through untouched.
std::string FileWith(const std::string& value)
{
    std::string text = "; written by the kill test\r\n[Head]\r\n";
    for (int i = 0; i < 800; ++i)
        text += "Key" + std::to_string(i) + "=C:\\WINDOWS\\FILE" + std::to_string(i) + ".BMP^1\r\n";
    text += "[Run]\r\nValue=" + value + "\r\n\r\n[Tail]\r\n";
    for (int i = 0; i < 800; ++i)
        text += "Other" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    return text;
}

// The writer, counting its finished writes one line each on its output.
class Writer {
public:
    Writer(const fs::path& file, const std::string& a, const std::string& b, const std::string& keys = "")
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        m_process = std::make_unique<testsupport::ChildProcess>(
            WriterPath(), keys.empty() ? std::vector<std::string>{file.string(), a, b} : std::vector<std::string>{file.string(), a, b, keys},
            testsupport::CurrentEnvironment(), fds[1], -1);
        ::close(fds[1]);
        m_out = fds[0];
        if (!m_process->Started())
            throw std::runtime_error("cannot start " + WriterPath().string());
    }
    ~Writer()
    {
        Kill();
        ::close(m_out);
    }

    // Reads the writer's counter until it reports `count` finished writes; false when it
    // stops or does not get there in time.
    bool WaitForWrites(long count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_done < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            const auto line = testsupport::ReadLine(m_out, left);
            if (!line)
                return false;
            m_done = std::atol(line->c_str());
        }
        return true;
    }

    void Kill()
    {
        m_process->Signal(SIGKILL);
        m_process->WaitExit(std::chrono::seconds(60));
    }

private:
    std::unique_ptr<testsupport::ChildProcess> m_process;
    int m_out = -1;
    long m_done = 0;
};

// Only the file and temporaries of a write that the kill cut short are in the folder.
void ExpectOnlyTheFileAndTemporaries(const fs::path& folder, const std::string& file)
{
    for (const std::string& name : testsupport::FolderEntries(folder))
        EXPECT_TRUE(name == file || (name.rfind("." + file + ".", 0) == 0 && name.size() > file.size() + 6 &&
                                     name.compare(name.size() - 4, 4, ".tmp") == 0))
            << name;
}

TEST(ProfileKill, KilledWriterLeavesAWholeFile)
{
    testsupport::TempDir dir;
    const std::string a(3000, 'a');
    const std::string b = "short";
    const std::string withA = FileWith(a);
    const std::string withB = FileWith(b);
    const fs::path file = dir.Write("test.ini", withA);

    // Each moment is a fresh writer on the same file, killed after that many finished writes.
    for (long moment : {1L, 2L, 3L, 8L, 21L, 55L, 144L}) {
        SCOPED_TRACE(testing::Message() << "killed after " << moment << " writes");
        {
            Writer writer(file, a, b);
            ASSERT_TRUE(writer.WaitForWrites(moment)) << "the writer did not get that far";
            writer.Kill();
        }
        const std::string now = ReadFile(file);
        EXPECT_TRUE(now == withA || now == withB) << "the file has " << now.size() << " bytes";
        ExpectOnlyTheFileAndTemporaries(dir.Path(), "test.ini");
    }
}

// A save of many keys is one unit: a kill between its writes leaves every key old or every key
// new, never some of each.
TEST(ProfileKill, KilledSaveLeavesEveryKeyOldOrEveryKeyNew)
{
    constexpr int kKeys = 300;
    const auto fileWith = [](const std::string& value) {
        std::string text = "[Run]\r\n";
        for (int k = 0; k < kKeys; ++k)
            text += "Key" + std::to_string(k) + "=" + value + "\r\n";
        return text;
    };
    testsupport::TempDir dir;
    const std::string withA = fileWith("C:\\WINDOWS\\ARCADE.BMP,1");
    const std::string withB = fileWith("0");
    const fs::path file = dir.Write("MORVANE.INI", withA);
    for (long moment : {1L, 2L, 3L, 5L, 8L, 13L}) {
        SCOPED_TRACE(testing::Message() << "killed after " << moment << " saves");
        {
            Writer writer(file, "C:\\WINDOWS\\ARCADE.BMP,1", "0", std::to_string(kKeys));
            ASSERT_TRUE(writer.WaitForWrites(moment)) << "the writer did not get that far";
            writer.Kill();
        }
        const std::string now = ReadFile(file);
        EXPECT_TRUE(now == withA || now == withB) << "the file has " << now.size() << " bytes";
        ExpectOnlyTheFileAndTemporaries(dir.Path(), "MORVANE.INI");
    }
}

// The three files of the dialog's save, as they are before it.
struct SaveFiles {
    std::string settings;
    std::string winIni;
    std::string systemIni;
    bool operator==(const SaveFiles&) const = default;
};

const SaveFiles kBeforeSave{
    "[WindowSettings]\r\nTop=10\r\n[Settings]\r\nSSChange=0\r\nBMPTimer=15\r\n[Desktop]\r\n0=C:\\WINDOWS\\ARCADE.BMP,0\r\n",
    "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=120\r\n[Desktop]\r\nTileWallPaper=0\r\n",
    "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\SSFLYWIN.SCR\r\n"};

// A prefix holding the files as they are before the save.
class SavePrefix {
public:
    SavePrefix()
    {
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", kBeforeSave.settings);
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kBeforeSave.winIni);
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", kBeforeSave.systemIni);
    }
    fs::path Prefix() const { return m_dir.Path() / "prefix"; }
    fs::path Windows() const { return Prefix() / "drive_c" / "WINDOWS"; }
    SaveFiles Files() const
    {
        return {ReadFile(Windows() / "MORVANE.INI"), ReadFile(Windows() / "WIN.INI"), ReadFile(Windows() / "SYSTEM.INI")};
    }

    // Runs the save writer to its end or its kill; its output and how it ended.
    std::pair<std::string, int> Run(const std::string& mode, long killAt) const
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        testsupport::ChildProcess writer(HelperPath("profile-save-writer"),
                                         {Prefix().string(), mode, std::to_string(killAt)},
                                         testsupport::CurrentEnvironment(), fds[1], -1);
        ::close(fds[1]);
        std::string out;
        while (const auto line = testsupport::ReadLine(fds[0], std::chrono::seconds(60)))
            out += *line;
        ::close(fds[0]);
        return {out, writer.WaitExit(std::chrono::seconds(60)).value_or(-1)};
    }

    // What a program sees after it starts: the files, read through its own profile engine
    // (which also clears the folder of what a cut save left), then the folder's entries.
    SaveFiles Start() const
    {
        platform::PlatformContext context(Prefix());
        (void)context.Profiles().ReadString(Windows() / "WIN.INI", "windows", "ScreenSaveActive");
        return Files();
    }

private:
    testsupport::TempDir m_dir;
};

// A save across files is one unit: killed at any step, and the program then started (itself
// killed at any step of its start, and started again), every file is as before or every file
// as after, and nothing the save made is left behind.
TEST(ProfileKill, SaveAcrossFilesKilledAtAnyStepLeavesEveryFileOldOrEveryFileNew)
{
    SaveFiles after;
    long steps = 0;
    {
        const SavePrefix whole;
        const auto [out, exit] = whole.Run("save", 0);
        ASSERT_EQ(exit, 0) << out;
        ASSERT_EQ(std::sscanf(out.c_str(), "steps %ld", &steps), 1) << out;
        after = whole.Files();
    }
    ASSERT_NE(after.settings, kBeforeSave.settings);
    ASSERT_NE(after.winIni, kBeforeSave.winIni);
    ASSERT_NE(after.systemIni, kBeforeSave.systemIni);

    int sawBefore = 0;
    int sawAfter = 0;
    for (long step = 1; step <= steps; ++step) {
        SCOPED_TRACE(testing::Message() << "save killed after step " << step << " of " << steps);
        const SavePrefix prefix;
        ASSERT_EQ(prefix.Run("save", step).second, 128 + SIGKILL);
        // Starts killed at each of their steps in turn, until one runs to its end.
        for (long startStep = 1; prefix.Run("start", startStep).second != 0; ++startStep)
            ASSERT_LT(startStep, 100) << "the start never ends";
        const SaveFiles seen = prefix.Start();
        EXPECT_TRUE(seen == kBeforeSave || seen == after)
            << "MORVANE.INI " << (seen.settings == after.settings ? "new" : "old") << ", WIN.INI "
            << (seen.winIni == after.winIni ? "new" : "old") << ", SYSTEM.INI "
            << (seen.systemIni == after.systemIni ? "new" : "old");
        sawBefore += seen == kBeforeSave;
        sawAfter += seen == after;
        for (const fs::path& folder : {prefix.Prefix(), prefix.Windows()})
            for (const std::string& name : testsupport::FolderEntries(folder))
                EXPECT_NE(name.front(), '.') << "left in " << folder.filename() << ": " << name;
    }
    // Kills before the commit point drop the save, kills after it complete it.
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
}

} // namespace
