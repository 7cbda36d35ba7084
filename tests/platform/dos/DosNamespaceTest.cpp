/*
 * Translates paths between DOS and host form in both directions and checks the lookups built on
 * that: file existence, the current directory and where profile files live. SetUp writes the drive
 * list and the files, builds the namespace, then moves the process into C:\Games, and relative
 * names in the tests depend on that folder. Several tests walk a table of inputs and expected
 * results, with the input printed when a row fails.
 */
#include "tests/platform/dos/PrefixFixture.h"

#include <optional>

namespace dostest {
namespace {

// A prefix with mixed-case host names, drive D: on a folder outside it, drive E: inside
// drive_c, and the current directory at C:\Games.
class DosNamespaceTest : public PrefixFixture {
protected:
    void SetUp() override
    {
        // Written before MakeNamespace so that D: and E: are mapped from the start. D: is given as
        // an absolute folder, while the E: entry is relative and counts from the prefix, not from
        // the current directory.
        m_dir.Write("prefix/tessaly.ini",
                    "[Drives]\r\nD=" + (m_dir.Path() / "cd").string() + "\r\nE=drive_c/Games/Disk\r\n");
        Touch("prefix/drive_c/Games/Arcade.BMP");
        Touch("prefix/drive_c/Games/Disk/Setup.Exe");
        Touch("cd/ReadMe.txt");
        m_ns = MakeNamespace();
        // Comes last because the folder exists only once Touch has made it; changing to a missing
        // folder throws.
        ChangeDirectory(DriveC() / "Games");
    }

    std::unique_ptr<dos::DosNamespace> m_ns;
};

struct ToHostCase {
    std::string dos;
    std::optional<std::string> host; // below m_dir; nullopt: no host path
};

TEST_F(DosNamespaceTest, ToHostMapsDrivesCaseAndRelativeParts)
{
    const auto tmp = m_dir.Path().string();
    // Parts that exist match in any case and come back in the host's spelling, while missing parts
    // keep the caller's: C:\GAMES\NEW.TXT gives Games/NEW.TXT. Going up from a drive's root stays
    // there, so C:\..\..\windows is still WINDOWS. C:arcade.bmp starts in the current folder, but
    // D:readme.txt starts at the top of D:, as the process is on C:. The explicit length 6 keeps
    // the embedded NUL, where a plain literal would end at C:\A.
    const ToHostCase cases[] = {
        {"C:\\WINDOWS\\WIN.INI", "prefix/drive_c/WINDOWS/WIN.INI"},
        {"c:\\windows\\win.ini", "prefix/drive_c/WINDOWS/WIN.INI"},
        {"C:/Windows/Win.Ini", "prefix/drive_c/WINDOWS/WIN.INI"},
        {"C:\\games\\arcade.bmp", "prefix/drive_c/Games/Arcade.BMP"},
        {"C:\\GAMES\\NEW.TXT", "prefix/drive_c/Games/NEW.TXT"},
        {"C:\\Nope\\SUB\\file.txt", "prefix/drive_c/Nope/SUB/file.txt"},
        {"C:\\WINDOWS\\..\\GAMES\\.\\ARCADE.BMP", "prefix/drive_c/Games/Arcade.BMP"},
        {"C:\\..\\..\\windows", "prefix/drive_c/WINDOWS"},
        {"C:\\\\WINDOWS\\\\", "prefix/drive_c/WINDOWS"},
        {"C:\\", "prefix/drive_c"},
        {"C:", "prefix/drive_c/Games"},
        {"C:arcade.bmp", "prefix/drive_c/Games/Arcade.BMP"},
        {"arcade.bmp", "prefix/drive_c/Games/Arcade.BMP"},
        {".\\DISK\\setup.exe", "prefix/drive_c/Games/Disk/Setup.Exe"},
        {"..\\WINDOWS\\win.ini", "prefix/drive_c/WINDOWS/WIN.INI"},
        {"..\\..\\..\\windows", "prefix/drive_c/WINDOWS"},
        {"\\windows", "prefix/drive_c/WINDOWS"},
        {"d:\\README.TXT", "cd/ReadMe.txt"},
        {"D:readme.txt", "cd/ReadMe.txt"},
        {"E:\\SETUP.EXE", "prefix/drive_c/Games/Disk/Setup.Exe"},
        {"Z:" + tmp + "/prefix/DRIVE_C/games", "prefix/drive_c/Games"},
        {"Q:\\X", std::nullopt},
        {"", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {std::string("C:\\A\0B", 6), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto host = m_ns->ToHost(c.dos);
        if (!c.host)
            EXPECT_EQ(host, std::nullopt) << c.dos;
        else
            EXPECT_EQ(host, m_dir.Path() / *c.host) << c.dos;
    }
}

TEST_F(DosNamespaceTest, ToDosTakesTheDriveThatHoldsThePathMostClosely)
{
    const auto tmp = m_dir.Path().string();
    std::string tmpDos = "Z:" + tmp;
    for (auto& c : tmpDos)
        if (c == '/')
            c = '\\';
    // Games/Disk lies under both C: and E:, and the deeper root wins. Diskette and drive_c_old
    // merely begin with the name of a drive's folder, so roots have to match by whole path parts.
    // The relative row is resolved from the current directory, Games, and so ends up on E: too.
    const std::pair<std::string, std::string> cases[] = {
        {tmp + "/prefix/drive_c/WINDOWS/WIN.INI", "C:\\WINDOWS\\WIN.INI"},
        {tmp + "/prefix/drive_c", "C:\\"},
        {tmp + "/prefix/drive_c/", "C:\\"},
        {tmp + "/prefix/drive_c/Games/./x/../Arcade.BMP", "C:\\Games\\Arcade.BMP"},
        {tmp + "/prefix/drive_c/Games/Disk/Setup.Exe", "E:\\Setup.Exe"},
        {tmp + "/prefix/drive_c/Games/Diskette", "C:\\Games\\Diskette"},
        {tmp + "/cd/ReadMe.txt", "D:\\ReadMe.txt"},
        {tmp + "/prefix/drive_c_old/x", tmpDos + "\\prefix\\drive_c_old\\x"},
        {tmp + "/prefix/drive_c/../tessaly.ini", tmpDos + "\\prefix\\tessaly.ini"},
        {"/home/u/x", "Z:\\home\\u\\x"},
        {"/", "Z:\\"},
        {"Disk/Setup.Exe", "E:\\Setup.Exe"},
    };
    for (const auto& [host, dos] : cases)
        EXPECT_EQ(m_ns->ToDos(host), dos) << host;
}

TEST_F(DosNamespaceTest, ExistingHostPathsSurviveTheRoundTrip)
{
    for (const char* relative : {"prefix/drive_c/WINDOWS/WIN.INI", "prefix/drive_c/Games/Arcade.BMP",
                                 "prefix/drive_c/Games/Disk/Setup.Exe", "cd/ReadMe.txt"}) {
        const auto host = m_dir.Path() / relative;
        // Setup.Exe goes out as an E: path and must come back as the same host path below drive_c.
        EXPECT_EQ(m_ns->ToHost(m_ns->ToDos(host)), host) << relative;
    }
}

TEST_F(DosNamespaceTest, FileExistsOnlyForRegularFiles)
{
    EXPECT_TRUE(m_ns->FileExists("c:\\windows\\win.ini"));
    EXPECT_TRUE(m_ns->FileExists("ARCADE.BMP"));
    // A directory, a missing file and an unmapped drive all answer false rather than raise an
    // error.
    EXPECT_FALSE(m_ns->FileExists("C:\\WINDOWS"));
    EXPECT_FALSE(m_ns->FileExists("C:\\WINDOWS\\MORVANE.INI"));
    EXPECT_FALSE(m_ns->FileExists("Q:\\WIN.INI"));
}

TEST_F(DosNamespaceTest, FileCreatedAfterTheFirstLookupIsFound)
{
    // This miss looks at the folder before the file is there; an answer or listing kept from here
    // without a refresh would fail the checks after Touch.
    EXPECT_FALSE(m_ns->FileExists("C:\\WINDOWS\\MORVANE.INI"));
    Touch("prefix/drive_c/WINDOWS/Morvane.Ini");
    EXPECT_TRUE(m_ns->FileExists("C:\\WINDOWS\\MORVANE.INI"));
    EXPECT_EQ(m_ns->ToHost("c:\\windows\\morvane.ini"), DriveC() / "WINDOWS" / "Morvane.Ini");
}

TEST_F(DosNamespaceTest, CurrentDirectoryIsADosPath)
{
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {DriveC() / "Games", "C:\\Games"},
        {DriveC(), "C:\\"},
        {DriveC() / "Games" / "Disk", "E:\\"},
        {m_dir.Path() / "cd", "D:\\"},
        {"/", "Z:\\"},
    };
    for (const auto& [folder, dos] : cases) {
        ChangeDirectory(folder);
        EXPECT_EQ(m_ns->CurrentDirectory(), dos) << folder;
    }
}

TEST_F(DosNamespaceTest, CurrentDirectoryThroughALinkedPrefixIsStillOnC)
{
    // getcwd reports the folder with links resolved, not as the prefix was named.
    std::filesystem::create_directory_symlink(Prefix(), m_dir.Path() / "link");
    const auto linked = MakeNamespace("link");
    ChangeDirectory(m_dir.Path() / "link" / "drive_c" / "Games");
    EXPECT_EQ(linked->CurrentDirectory(), "C:\\Games");
    // Paths compare by their text, so the result has to keep the link's name and not the resolved
    // folder.
    EXPECT_EQ(linked->ToHost("Arcade.bmp"), m_dir.Path() / "link" / "drive_c" / "Games" / "Arcade.BMP");
}

TEST_F(DosNamespaceTest, ProfilePathPutsBareNamesInTheWindowsDirectory)
{
    // A name without drive or separator goes to WINDOWS, even though the process is in Games. With
    // either one it is an ordinary DOS path: C:win.ini lands in Games, and so does sub/x.ini.
    const std::pair<std::string, std::optional<std::filesystem::path>> cases[] = {
        {"win.ini", DriveC() / "WINDOWS" / "WIN.INI"},
        {"System.Ini", DriveC() / "WINDOWS" / "SYSTEM.INI"},
        {"Morvane.Ini", DriveC() / "WINDOWS" / "Morvane.Ini"},
        {"C:\\GAMES\\game.ini", DriveC() / "Games" / "game.ini"},
        {"..\\WINDOWS\\WIN.INI", DriveC() / "WINDOWS" / "WIN.INI"},
        {"sub/x.ini", DriveC() / "Games" / "sub" / "x.ini"},
        {"C:win.ini", DriveC() / "Games" / "win.ini"},
        {"", std::nullopt},
    };
    for (const auto& [name, host] : cases)
        EXPECT_EQ(m_ns->ProfilePath(name), host) << name;
}

} // namespace
} // namespace dostest
