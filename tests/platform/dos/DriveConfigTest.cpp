#include "tests/platform/dos/PrefixFixture.h"
#include "tests/support/ScopedEnv.h"

namespace dostest {
namespace {

using DriveConfigTest = PrefixFixture;

// The host folder of a drive, empty when unmapped.
std::filesystem::path RootOf(const dos::DosNamespace& ns, char letter)
{
    const auto* root = ns.DriveRoot(letter);
    return root ? *root : std::filesystem::path();
}

TEST_F(DriveConfigTest, DrivesSectionAddsMovesAndRemovesDrives)
{
    const auto tmp = m_dir.Path().string();
    // Real-world bytes: CRLF, spaces around names and values, lower-case and "X:" keys,
    // a comment, a relative folder, an entry for C: that must not move it, and a DOS EOF.
    m_dir.Write("prefix/tessaly.ini",
                "; drives\r\n"
                "[drives]\r\n"
                " d = " + tmp + "/cdrom \r\n"
                "E:=" + tmp + "/floppy/\r\n"
                "f=extra\r\n"
                "C=/elsewhere\r\n"
                "Drive=/nowhere\r\n"
                "Z=\r\n"
                "\x1a");
    Touch("cdrom/Setup.Exe");
    testing::internal::CaptureStderr();
    const auto ns = MakeNamespace();
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ns->Drives(), (std::vector<char>{'C', 'D', 'E', 'F'}));
    EXPECT_EQ(RootOf(*ns, 'd'), m_dir.Path() / "cdrom");
    EXPECT_EQ(RootOf(*ns, 'E'), m_dir.Path() / "floppy");
    EXPECT_EQ(RootOf(*ns, 'F'), Prefix() / "extra");
    EXPECT_EQ(RootOf(*ns, 'C'), DriveC());
    EXPECT_EQ(ns->DriveRoot('Z'), nullptr);

    EXPECT_EQ(ns->ToHost("d:\\SETUP.EXE"), m_dir.Path() / "cdrom" / "Setup.Exe");
    EXPECT_EQ(ns->ToHost("Z:\\etc"), std::nullopt);
    EXPECT_EQ(ns->ToDos(m_dir.Path() / "floppy" / "a.txt"), "E:\\a.txt");
    // Nothing holds a host path outside the drives once Z: is gone.
    EXPECT_EQ(ns->ToDos("/etc/passwd"), "");
    EXPECT_NE(warnings.find("] Drive:"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("] C:"), std::string::npos) << warnings;
}

TEST_F(DriveConfigTest, TildeIsTheHomeFolder)
{
    m_dir.Write("prefix/tessaly.ini", "[Drives]\nH=~\nM=~/media\n");
    const auto ns = [this] {
        const testsupport::ScopedEnv home("HOME", (m_dir.Path() / "home").string());
        return MakeNamespace();
    }();

    EXPECT_EQ(RootOf(*ns, 'H'), m_dir.Path() / "home");
    EXPECT_EQ(RootOf(*ns, 'M'), m_dir.Path() / "home" / "media");
}

TEST_F(DriveConfigTest, NewPrefixGetsACommentedConfigThatMapsNothing)
{
    const auto ns = MakeNamespace();
    const auto text = testsupport::ReadFile(Prefix() / "tessaly.ini");
    EXPECT_NE(text.find("[Drives]"), std::string::npos);
    EXPECT_EQ(ns->Drives(), (std::vector<char>{'C', 'Z'}));
    EXPECT_EQ(RootOf(*MakeNamespace(), 'Z'), "/");
}

} // namespace
} // namespace dostest
