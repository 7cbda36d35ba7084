// The keys of our INI files kept across a program that rewrites them: what it added stays, what it
// changed or removed comes back, and the rest of the text is left as that program wrote it.
#include "platform/win/ProfileKeeper.h"
#include "tests/support/SimMachine.h"

namespace {

class ProfileKeeperTest : public testsupport::SimMachine {};

TEST_F(ProfileKeeperTest, ChangedAndRemovedKeysComeBackAndAddedOnesStay)
{
    struct Case {
        const char* what;
        const char* ours;
        const char* rewritten;
        const char* kept;
        int written;
    };
    const Case cases[] = {
        {"added section", "[boot]\r\nshell=progman.exe\r\n", "[boot]\r\nshell=progman.exe\r\n[mci]\r\ncdaudio=mcicda.dll\r\n",
         "[boot]\r\nshell=progman.exe\r\n[mci]\r\ncdaudio=mcicda.dll\r\n", 0},
        {"changed value", "[mci]\r\nWaveAudio=mciwave.drv\r\n",
         "[mci]\r\nWaveAudio=mciwave.dll\r\nMPEGVideo=mciqtz32.dll\r\n",
         "[mci]\r\nWaveAudio=mciwave.drv\r\nMPEGVideo=mciqtz32.dll\r\n", 1},
        {"removed key", "[windows]\r\nload=\r\nrun=x.exe\r\n", "[windows]\r\nload=\r\n[mail]\r\nmapi=1\r\n",
         "[windows]\r\nload=\r\nrun=x.exe\r\n[mail]\r\nmapi=1\r\n", 1},
        {"blank lines dropped", "[a]\r\nk=1\r\n\r\n[b]\r\nj=2\r\n", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", "[a]\r\nk=1\r\n[b]\r\nj=2\r\n", 0},
        {"spacing the same key", "[a]\r\nk = 1\r\n", "[a]\r\nk=1\r\n", "[a]\r\nk=1\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", c.ours);
        win::ProfileKeeper keeper;
        keeper.Keep({"SYSTEM.INI", "NONE.INI"});
        m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", c.rewritten);
        m_dir.Write("prefix/drive_c/WINDOWS/NONE.INI", "[new]\r\nk=v\r\n");
        EXPECT_EQ(keeper.Restore(), c.written);
        EXPECT_EQ(testsupport::ReadFile(WindowsDir() / "SYSTEM.INI"), c.kept);
        EXPECT_EQ(testsupport::ReadFile(WindowsDir() / "NONE.INI"), "[new]\r\nk=v\r\n");
        std::filesystem::remove(WindowsDir() / "NONE.INI");
    }
}

} // namespace
