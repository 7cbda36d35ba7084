// A save as one unit: every file it changes is replaced once at Commit, with the bytes the
// writes one by one give, or not at all.
#include "platform/vcl/IniSave.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ToCrlf;

// The padded, lower-case `left` is the key that the write to `Left` in Save has to find, and
// [Desktop] is the last section, with two entries for Save to replace by three.
const std::string kSettings = ToCrlf("[WindowSettings]\nTop=10\n  left = 5 \n[Desktop]\n0=A.BMP,1\n1=B.BMP,0\n");
const std::string kWinIni = ToCrlf("[windows]\nScreenSaveActive=0\n");

class IniSaveTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        m_settings = m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", kSettings);
        m_winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
    }

    // The writes of one save, through the INI-file object and the win function alike.
    static void Save()
    {
        // The spelling differs in case from the file on disk, and the error messages quote it as
        // given here, not as the file is named.
        vcl::TIniFile ini("Morvane.Ini");
        ini.WriteInteger("WindowSettings", "Top", 50);
        ini.WriteInteger("WindowSettings", "Left", 60);
        // Without the erase, entries beyond the new count would survive a shorter list; here the
        // old two go and the loop writes three.
        ini.EraseSection("Desktop");
        for (int i = 0; i < 3; ++i)
            ini.WriteString("Desktop", std::to_string(i), "C:\\WINDOWS\\W" + std::to_string(i) + ".BMP,0");
        // MORVANE.INI is changed first and WIN.INI second; the test of a refused Commit relies on
        // this order to show that nothing after the refused file is written.
        win::WritePrivateProfileString("windows", "ScreenSaveActive", "1", "win.ini");
    }

    // A file written in place keeps its inode, while one renamed over the old path brings a new
    // one, so comparing inodes tells the two apart. The struct is zeroed, so a path that cannot be
    // examined gives 0.
    static ino_t Inode(const fs::path& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }

    fs::path m_settings;
    fs::path m_winIni;
};

TEST_F(IniSaveTest, CommitReplacesEachFileOnceWithTheBytesOfTheSeparateWrites)
{
    // No IniSave exists yet, so these writes go straight to disk and give the reference bytes;
    // then both files are put back to their first state for the run under a save.
    Save();
    const std::string separateSettings = ReadFile(m_settings);
    const std::string separateWinIni = ReadFile(m_winIni);
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", kSettings);
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
    // Taken after the fixtures are restored, because restoring them may itself change the inode.
    const ino_t settingsBefore = Inode(m_settings);

    vcl::IniSave save;
    Save();
    // Nothing is on disk yet, but the program reads what it wrote.
    EXPECT_EQ(ReadFile(m_settings), kSettings);
    EXPECT_EQ(ReadFile(m_winIni), kWinIni);
    EXPECT_EQ(Inode(m_settings), settingsBefore);
    // A fresh TIniFile reads 60 while the disk still says 5, so pending writes are visible beyond
    // the object that made them.
    EXPECT_EQ(vcl::TIniFile("Morvane.Ini").ReadInteger("WindowSettings", "Left", 0), 60);
    save.Commit();

    EXPECT_EQ(ReadFile(m_settings), separateSettings);
    EXPECT_EQ(ReadFile(m_winIni), separateWinIni);
    EXPECT_NE(Inode(m_settings), settingsBefore);
}

TEST_F(IniSaveTest, SaveStoppedByAnErrorChangesNoFile)
{
    try {
        vcl::IniSave save;
        Save();
        // The empty key name raises the exception, so Commit is not reached and `save` is
        // destroyed during unwinding with its writes still pending.
        vcl::TIniFile("Morvane.Ini").WriteString("WindowSettings", "", "no key name");
        save.Commit();
        FAIL() << "a key without a name was stored";
    } catch (const vcl::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Morvane.Ini");
    }
    EXPECT_EQ(ReadFile(m_settings), kSettings);
    EXPECT_EQ(ReadFile(m_winIni), kWinIni);
    // The disk alone would not show a pending copy left in memory; reading 10 and not 50 proves
    // that it was dropped too.
    EXPECT_EQ(vcl::TIniFile("Morvane.Ini").ReadInteger("WindowSettings", "Top", 0), 10);
}

TEST_F(IniSaveTest, ReadOnlyFileRefusesTheFirstWriteAsWithoutASave)
{
    fs::permissions(m_settings, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    try {
        vcl::IniSave save;
        Save();
        save.Commit();
        FAIL() << "a read-only file was replaced";
    } catch (const vcl::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Morvane.Ini");
    }
    fs::permissions(m_settings, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFile(m_settings), kSettings);
    EXPECT_EQ(ReadFile(m_winIni), kWinIni);
}

TEST_F(IniSaveTest, FileRefusedAtCommitIsNamedAsTheProgramNamedItAndStaysAsItWas)
{
    vcl::IniSave save;
    Save();
    // The folder stops taking files after the writes were accepted, as a full disk would.
    const fs::path folder = m_settings.parent_path();
    // The files stay writable themselves; it is the replacement that fails, as it needs to create
    // a new entry in the folder.
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    try {
        save.Commit();
        // Not FAIL, which would return from the test before the folder's permissions are restored.
        ADD_FAILURE() << "a file was replaced in a read-only folder";
    } catch (const vcl::Exception& e) {
        EXPECT_STREQ(e.what(), "Unable to write to Morvane.Ini");
    }
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFile(m_settings), kSettings);
    // The save is one unit: the file changed after the refused one is not written either.
    EXPECT_EQ(ReadFile(m_winIni), kWinIni);
    // `save` is still alive here, so the value 10 shows that the failed Commit itself discarded
    // the pending writes, without waiting for the destructor.
    EXPECT_EQ(vcl::TIniFile("Morvane.Ini").ReadInteger("WindowSettings", "Top", 0), 10);
}

TEST_F(IniSaveTest, NestedSavesCommitWithTheOutermost)
{
    vcl::IniSave outer;
    {
        vcl::IniSave inner;
        Save();
        // Inside another save this puts nothing on disk, and the end of `inner` does not discard
        // the writes either: they wait for `outer`.
        inner.Commit();
    }
    EXPECT_EQ(ReadFile(m_settings), kSettings);
    outer.Commit();
    EXPECT_EQ(vcl::TIniFile("Morvane.Ini").ReadInteger("WindowSettings", "Top", 0), 50);
    EXPECT_NE(ReadFile(m_settings), kSettings);
}

// WIN.INI [sounds] written key by key in a save: the host hears of it once the save is committed,
// and not at all when it is dropped.
TEST_F(IniSaveTest, ASavesSoundsReachTheHostOnceAtCommitAndNeverWhenDropped)
{
    const auto writeSounds = [] {
        vcl::TIniFile winIni("WIN.INI");
        winIni.WriteString("sounds", "SystemStart", "tada.wav,Start");
        winIni.WriteString("Sounds", "SystemExit", "chimes.wav,Exit");
        winIni.EraseSection("sounds");
        win::WritePrivateProfileString("sounds", "SystemHand", "chord.wav,Stop", "win.ini");
    };
    {
        vcl::IniSave dropped;
        writeSounds();
    }
    EXPECT_EQ(m_host.EventSoundsChanges(), 0);
    {
        vcl::IniSave save;
        writeSounds();
        EXPECT_EQ(m_host.EventSoundsChanges(), 0) << "nothing is replaced before the commit";
        save.Commit();
    }
    EXPECT_EQ(m_host.EventSoundsChanges(), 1);
}

} // namespace
