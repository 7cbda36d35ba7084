/*
 * Checks what making a DosNamespace does to a prefix folder on disk. Most tests seed the fixture's
 * temporary folder or leave it empty, make a namespace directly or through a PlatformContext, then
 * read the files back by host path. Order carries the meaning: what is written before a namespace
 * is made stands for a user's own file and must survive. The last test makes no namespace and
 * checks only how the environment selects the default prefix.
 */
#include "platform/context/PlatformContext.h"
#include "tests/platform/dos/PrefixFixture.h"
#include "tests/support/ScopedEnv.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace dostest {
namespace {

using PrefixSetupTest = PrefixFixture;
using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Sections and keys of an INI text whose every line ends in CRLF (checked here too).
Sections ParseCrlfIni(const std::string& text)
{
    Sections sections;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "last line without CRLF";
        // Without this break, npos + 2 would wrap to 1 and the scan would start over without end.
        // The check above can't be an ASSERT, as those return void.
        if (end == std::string::npos)
            break;
        const auto line = text.substr(start, end - start);
        // The slice stops at the first CRLF pair, so a CR or LF still inside it is a lone one.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "bare line end in: " << line;
        // Only a key creates a section entry, so a header with no keys under it is missing from
        // the result. Lines that are neither header nor key are dropped, and a value keeps any
        // further '=' because the split is at the first.
        if (line.starts_with("[") && line.ends_with("]"))
            current = line.substr(1, line.size() - 2);
        else if (const auto eq = line.find('='); eq != std::string::npos)
            sections[current][line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 2;
    }
    return sections;
}

TEST_F(PrefixSetupTest, NewPrefixHasWindowsDirectoryWithWinIniAndSystemIni)
{
    const auto ns = MakeNamespace();
    EXPECT_EQ(ns->PrefixError(), "");
    const auto windows = DriveC() / "WINDOWS";
    ASSERT_TRUE(std::filesystem::is_directory(windows));

    const auto win = ParseCrlfIni(testsupport::ReadFile(windows / "WIN.INI"));
    // Given how the parser fills its map, this also proves that the section holds at least one
    // key.
    EXPECT_TRUE(win.count("windows"));
    EXPECT_TRUE(win.count("Desktop"));
    ASSERT_TRUE(win.count("sounds"));
    const std::map<std::string, std::string> descriptions = {
        {"SystemAsterisk", "Asterisk"},          {"SystemDefault", "Default Beep"},
        {"SystemExclamation", "Exclamation"},    {"SystemExit", "Windows Exit"},
        {"SystemHand", "Critical Stop"},         {"SystemQuestion", "Question"},
        {"SystemStart", "Windows Start"},
    };
    const auto& sounds = win.at("sounds");
    // Equal sizes, together with finding each event below, rule out extra entries.
    EXPECT_EQ(sounds.size(), descriptions.size());
    for (const auto& [event, description] : descriptions) {
        ASSERT_TRUE(sounds.count(event)) << event;
        const auto& value = sounds.at(event);
        const auto comma = value.find(',');
        // A value is a file, a comma and a description. Without a comma, comma + 1 would wrap to 0
        // and the whole value would be compared as the description.
        ASSERT_NE(comma, std::string::npos) << value;
        EXPECT_EQ(value.substr(comma + 1), description) << event;
        EXPECT_TRUE(value.starts_with("C:\\WINDOWS\\") && value.substr(0, comma).ends_with(".WAV")) << value;
    }

    const auto system = ParseCrlfIni(testsupport::ReadFile(windows / "SYSTEM.INI"));
    ASSERT_TRUE(system.count("boot"));
    ASSERT_TRUE(system.at("boot").count("SCRNSAVE.EXE"));
    // The key has to be present with nothing after its '='; a missing key fails the count above,
    // before at() could throw.
    EXPECT_EQ(system.at("boot").at("SCRNSAVE.EXE"), "");

    // The built-in savers' module files, byte for byte as the build made them.
    const std::filesystem::path built = std::getenv("TESSALY_TEST_BIN");
    for (const char* saver : {"BLANK.SCR", "STARS.SCR", "LINES.SCR", "SCROLL.SCR"}) {
        const std::string bytes = testsupport::ReadFile(windows / saver);
        // Keeps two empty texts from passing as equal in the next check.
        EXPECT_TRUE(bytes.starts_with("MZ")) << saver;
        EXPECT_EQ(bytes, testsupport::ReadFile(built / "savers" / saver)) << saver;
    }
}

TEST_F(PrefixSetupTest, FilesAlreadyThereAreKeptWhateverTheirCase)
{
    // A user's own WIN.INI as Windows 3.1 left it, in a lower-case folder.
    const std::string userWinIni = "[windows]\r\nload=clock.exe\r\n[sounds]\r\nSystemStart=c:\\windows\\tada.wav,Windows Start\r\n\x1a";
    // Written before the namespace exists, so setup meets a folder and a file whose names differ
    // from its own only in case.
    const auto winIni = m_dir.Write("prefix/drive_c/windows/win.ini", userWinIni);
    const auto ns = MakeNamespace();

    EXPECT_EQ(testsupport::ReadFile(winIni), userWinIni);
    // A single entry shows that no second WINDOWS was made beside the lower-case folder.
    EXPECT_EQ(testsupport::FolderEntries(DriveC()), std::vector<std::string>{"windows"});
    // The files that were absent are filled in around the user's win.ini, and no upper-case
    // WIN.INI joins it.
    EXPECT_EQ(testsupport::FolderEntries(DriveC() / "windows"),
              (std::vector<std::string>{"BLANK.SCR", "LINES.SCR", "NOTEPAD.EXE", "SCROLL.SCR", "STARS.SCR",
                                        "SYSTEM.INI", "WINHELP.EXE", "win.ini"}));
}

TEST_F(PrefixSetupTest, LaterStartsLeaveChangedFilesAlone)
{
    // The first start creates the prefix; both files are then overwritten, so the second start
    // finds contents that differ from the defaults.
    MakeNamespace();
    const auto systemIni = m_dir.Write("prefix/drive_c/WINDOWS/SYSTEM.INI", "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\SSMYST.SCR\r\n");
    const auto config = m_dir.Write("prefix/tessaly.ini", "[Drives]\nD=/media/cdrom\n");
    MakeNamespace();
    EXPECT_EQ(testsupport::ReadFile(systemIni), "[boot]\r\nSCRNSAVE.EXE=C:\\WINDOWS\\SSMYST.SCR\r\n");
    EXPECT_EQ(testsupport::ReadFile(config), "[Drives]\nD=/media/cdrom\n");
}

TEST_F(PrefixSetupTest, UnusablePrefixIsReportedAndStillMapsPaths)
{
    struct Case {
        const char* name;
        std::string blocker; // a plain file standing where a folder must be
        std::string prefix;
    };
    // In the first case the prefix itself can't be created, since its parent is a plain file. In
    // the second only the last folder, WINDOWS, is blocked.
    const Case cases[] = {
        {"prefix below a file", "blocker", "blocker/prefix"},
        {"Windows directory is a file", "p2/drive_c/WINDOWS", "p2"},
    };
    for (const auto& c : cases) {
        Touch(c.blocker);
        testing::internal::CaptureStderr();
        const auto ns = MakeNamespace(c.prefix);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(ns->PrefixError(), "") << c.name;
        EXPECT_NE(message.find((m_dir.Path() / c.prefix).string()), std::string::npos) << message;
        // Mapping works from the prefix path alone, so it gives a host path even though no such
        // file could be made.
        EXPECT_EQ(ns->ToHost("C:\\WINDOWS\\WIN.INI"), m_dir.Path() / c.prefix / "drive_c" / "WINDOWS" / "WIN.INI");
        EXPECT_FALSE(ns->FileExists("C:\\WINDOWS\\WIN.INI")) << c.name;
    }
}

TEST_F(PrefixSetupTest, AContextOverTheDefaultPrefixSetsUpTheEnvironmentsPrefix)
{
    // The prefix is returned by value, as the context is destroyed on leaving the lambda, before
    // the variable is restored. The checks below therefore run on what is left on disk.
    const auto prefix = [this] {
        const testsupport::ScopedEnv env("TESSALY_PREFIX", (m_dir.Path() / "env-prefix").string());
        const platform::PlatformContext context(dos::DosNamespace::DefaultPrefix());
        return context.Dos().Prefix();
    }();

    EXPECT_EQ(prefix, m_dir.Path() / "env-prefix");
    EXPECT_TRUE(std::filesystem::is_regular_file(m_dir.Path() / "env-prefix" / "drive_c" / "WINDOWS" / "WIN.INI"));
}

TEST_F(PrefixSetupTest, DefaultPrefixFollowsTheEnvironment)
{
    struct Case {
        const char* prefix;
        const char* dataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // An empty TESSALY_PREFIX counts as unset, so the second row falls to the data folder. A
    // relative XDG_DATA_HOME is passed over in favour of HOME, as in the last row.
    const Case cases[] = {
        {"/p/tess", "/data", "/home/u", "/p/tess"},
        {"", "/data", "/home/u", "/data/tessaly"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/tessaly"},
        {nullptr, "relative", "/home/u", "/home/u/.local/share/tessaly"},
    };
    const auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    for (const auto& c : cases) {
        // All three are set on each pass, so the environment of the test run can't decide a
        // result.
        const testsupport::ScopedEnv prefix("TESSALY_PREFIX", value(c.prefix));
        const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", value(c.dataHome));
        const testsupport::ScopedEnv home("HOME", value(c.home));
        EXPECT_EQ(dos::DosNamespace::DefaultPrefix(), c.expected);
    }
}

} // namespace
} // namespace dostest
