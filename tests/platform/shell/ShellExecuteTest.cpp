// ShellExecute and WinExec on the sim host: what is started, with which argument vector, in
// which folder, and the codes of what cannot be.
#include "platform/win/BuiltinPrograms.h"
#include "platform/win/Shell.h"
#include "platform/win/Window.h"
#include "tests/platform/shell/ShellFixture.h"
#include "tests/support/ScopedEnv.h"

#include <cerrno>

namespace {

using testsupport::ScopedEnv;

// Sets up what the tests share: an APPS folder to fill with programs and one document. The host is
// a recording one: a start that succeeds adds an entry to m_host.Starts(), so a test makes its
// calls and then reads back argv, directory and module.
class ShellExecuteTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        std::filesystem::create_directories(OnC("APPS"));
        // The name is in mixed case on disk, while the tests ask for README.TXT or readme.txt. An
        // argument equal to Readme() therefore shows that the host's spelling was looked up, not
        // that the DOS text was copied.
        WriteC("DOCS/Readme.TXT", "read me\r\n");
    }

    // Results above 32 mean that something was started, and smaller ones are the codes the tests
    // compare. The verb has a capital here and is lower case in the table of codes further down,
    // so both spellings get used.
    win::HINSTANCE Open(const char* file, const char* parameters = nullptr, const char* directory = nullptr)
    {
        return win::ShellExecute(0x2000, "Open", file, parameters, directory, win::SW_SHOWNORMAL);
    }

    // The one start made so far.
    const host::RecordedStart& OnlyStart()
    {
        // A wrong count is reported without ending the test, because a function that returns a
        // value cannot use ASSERT. The empty record below then gives the caller something to
        // compare instead of back() on an empty vector.
        EXPECT_EQ(m_host.Starts().size(), 1u);
        // Static because a reference to it is returned.
        static const host::RecordedStart none;
        return m_host.Starts().empty() ? none : m_host.Starts().back();
    }

    std::string Readme() const { return OnC("DOCS/Readme.TXT").string(); }
    // A builtin has two paths: the host program that is run, given here, and the module in the
    // Windows directory that the start is recorded under.
    std::string Bin(const char* program) const { return (win::BuiltinPrograms::ProgramFolder() / program).string(); }
};

TEST_F(ShellExecuteTest, StartsAProgramFoundInTheGivenDirectory)
{
    const auto tool = ScriptC("APPS/tool");
    ScriptC("WINDOWS/tool"); // the start folder comes first
    // The program is asked for as TOOL but lies on disk as tool, and the folder is given in lower
    // case. The two blanks in the parameters must not yield an empty argument.
    EXPECT_GT(Open("TOOL", "-v  C:\\DOCS\\README.TXT", "c:\\apps"), 32u);
    const auto& start = OnlyStart();
    EXPECT_EQ(start.argv, (std::vector<std::string>{tool.string(), "-v", Readme()}));
    EXPECT_EQ(start.directory, OnC("APPS"));
    // For an ordinary program the module is the file that was started, the same path as argv[0].
    EXPECT_EQ(start.module, tool);
}

TEST_F(ShellExecuteTest, FindsABareNameInTheWindowsDirectoryThenOnPath)
{
    const auto inWindows = ScriptC("WINDOWS/wintool");
    // wintool exists in both places, so the first start shows the order of the search; pathtool
    // exists only here and shows that PATH is searched at all.
    const auto folder = PathFolder({"pathtool", "wintool"});
    const ScopedEnv path("PATH", folder.string());
    // WinExec reports success with values above 31, ShellExecute with values above 32, hence the
    // two bounds in these tests.
    EXPECT_GT(win::WinExec("wintool x", win::SW_SHOWNORMAL), 31u);
    EXPECT_GT(win::WinExec("pathtool", win::SW_SHOWNORMAL), 31u);
    ASSERT_EQ(m_host.Starts().size(), 2u);
    EXPECT_EQ(m_host.Starts()[0].argv, (std::vector<std::string>{inWindows.string(), "x"}));
    EXPECT_EQ(m_host.Starts()[0].directory, std::filesystem::path()) << "no folder given: the current one";
    EXPECT_EQ(m_host.Starts()[1].argv, (std::vector<std::string>{(folder / "pathtool").string()}));
}

TEST_F(ShellExecuteTest, OnPathOnlyExecutablesCount)
{
    const auto folder = PathFolder({});
    std::filesystem::create_directories(folder / "subdir");
    // PATH reads "F::F", with an empty element and a repeated folder; neither may turn up a match.
    const ScopedEnv path("PATH", folder.string() + "::" + folder.string());
    // Written directly, without the permissions call that PathFolder makes for its scripts,
    // because this file must lack the execute bit.
    m_dir.Write("path-bin/plain", "#!/bin/sh\n");
    EXPECT_EQ(win::WinExec("plain", win::SW_SHOWNORMAL), win::ERROR_FILE_NOT_FOUND);
    // Folders normally carry execute bits too, so a test of the mode alone would take subdir for a
    // program.
    EXPECT_EQ(win::WinExec("subdir", win::SW_SHOWNORMAL), win::ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(m_host.Starts().empty());
}

TEST_F(ShellExecuteTest, ANameWithoutExtensionIsAlsoTriedWithExe)
{
    const auto setup = ScriptC("APPS/SETUP.EXE");
    // No file is called plain "setup". The name with the extension added matches SETUP.EXE without
    // regard to case, and argv gets the spelling on disk.
    EXPECT_GT(Open("setup", nullptr, "C:\\APPS"), 32u);
    // The same holds for a full path with no start folder given.
    EXPECT_GT(Open("C:\\APPS\\Setup"), 32u);
    ASSERT_EQ(m_host.Starts().size(), 2u);
    EXPECT_EQ(m_host.Starts()[0].argv.front(), setup.string());
    EXPECT_EQ(m_host.Starts()[1].argv.front(), setup.string());
}

TEST_F(ShellExecuteTest, OpensDocumentsAndFoldersWithTheDesktopOpener)
{
    // This folder is the whole PATH during the test, so the opener found is this script and not
    // one installed on the machine.
    const auto folder = PathFolder({"xdg-open"});
    const ScopedEnv path("PATH", folder.string());
    const std::string opener = (folder / "xdg-open").string();
    // Parameters are dropped for a document: the opener gets the document's path and nothing else.
    EXPECT_GT(Open("README.TXT", "ignored", "C:\\DOCS"), 32u);
    EXPECT_GT(Open("C:\\DOCS"), 32u);
    ASSERT_EQ(m_host.Starts().size(), 2u);
    EXPECT_EQ(m_host.Starts()[0].argv, (std::vector<std::string>{opener, Readme()}));
    EXPECT_EQ(m_host.Starts()[0].directory, OnC("DOCS"));
    EXPECT_EQ(m_host.Starts()[1].argv, (std::vector<std::string>{opener, OnC("DOCS").string()}));
}

TEST_F(ShellExecuteTest, ADocumentWithoutOpenerHasNoAssociation)
{
    // An empty folder as the whole PATH keeps an xdg-open of the real machine from being found.
    const ScopedEnv path("PATH", PathFolder({}).string());
    // The document does exist, so the answer is about the missing opener and not about a missing
    // file.
    EXPECT_EQ(Open("C:\\DOCS\\README.TXT"), win::SE_ERR_NOASSOC);
    EXPECT_TRUE(m_host.Starts().empty());
}

TEST_F(ShellExecuteTest, RunsTheBuiltinsWithHostPaths)
{
    // The name asked for, the program file expected in argv[0], and the module name expected in
    // the Windows directory.
    struct Case {
        const char* file;
        const char* program;
        const char* module;
    };
    // The ways to name a builtin: bare, without extension, by full path, in another case and
    // through "..". They must all lead to the same program and module.
    const Case cases[] = {
        {"NOTEPAD.EXE", "notepad", "NOTEPAD.EXE"},
        {"notepad", "notepad", "NOTEPAD.EXE"},
        {"C:\\WINDOWS\\NOTEPAD.EXE", "notepad", "NOTEPAD.EXE"},
        {"c:\\windows\\Notepad.Exe", "notepad", "NOTEPAD.EXE"},
        {"C:\\WINDOWS\\..\\WINDOWS\\WINHELP.EXE", "winhelp", "WINHELP.EXE"},
        {"WinHelp.exe", "winhelp", "WINHELP.EXE"},
    };
    std::size_t count = 0;
    for (const Case& c : cases) {
        EXPECT_GT(Open(c.file, "C:\\DOCS\\README.TXT", "C:\\DOCS"), 32u) << c.file;
        // Each case must add exactly one start. This is an ASSERT because back() is read next, and
        // after a failed start it would be the previous case's record.
        ASSERT_EQ(m_host.Starts().size(), ++count) << c.file;
        const auto& start = m_host.Starts().back();
        EXPECT_EQ(start.argv, (std::vector<std::string>{Bin(c.program), Readme()})) << c.file;
        EXPECT_EQ(start.directory, OnC("DOCS")) << c.file;
        EXPECT_EQ(start.module, WindowsDir() / c.module) << c.file;
    }
    // The first-run entry's command line, as a launch button passes it.
    EXPECT_GT(win::WinExec("C:\\WINDOWS\\NOTEPAD.EXE C:\\DOCS\\readme.txt", win::SW_SHOWNORMAL), 31u);
    EXPECT_EQ(m_host.Starts().back().argv, (std::vector<std::string>{Bin("notepad"), Readme()}));
    // C:\OTHER is not created, so the folder is what is missing and the code is that of a path,
    // not of a file.
    EXPECT_EQ(Open("C:\\OTHER\\NOTEPAD.EXE"), win::ERROR_PATH_NOT_FOUND) << "only the Windows directory's";
}

TEST_F(ShellExecuteTest, LaunchesDesktopEntriesThroughTheHost)
{
    const auto entry = WriteC("APPS/Editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor %F\n");
    EXPECT_GT(Open("C:\\APPS\\EDITOR.DESKTOP", "C:\\DOCS\\README.TXT https://example.org/"), 32u);
    ASSERT_EQ(m_host.EntryLaunches().size(), 1u);
    EXPECT_EQ(m_host.EntryLaunches()[0].entry, entry);
    // The DOS path becomes a host path while the URL passes unchanged, both as separate arguments.
    EXPECT_EQ(m_host.EntryLaunches()[0].arguments, (std::vector<std::string>{Readme(), "https://example.org/"}));
    // Entries are recorded in a list of their own; launching one must not also count as a program
    // start.
    EXPECT_TRUE(m_host.Starts().empty());
}

TEST_F(ShellExecuteTest, AnswersWhatCannotStartWithWindowsCodes)
{
    // The length 6 keeps the embedded NULs, at which a plain C string would end; with 58 more the
    // file has 64 bytes. The execute bits are set so that the format, not the mode, is the reason
    // for the refusal.
    WriteC("APPS/DOSPROG.EXE", std::string("MZ\x90\0\x03\0", 6) + std::string(58, '\0'), std::filesystem::perms(0755));
    // This file and the next are recognised as programs by their content. Without execute bits
    // they answer access denied rather than going to the document opener.
    WriteC("APPS/noexec", "#!/bin/sh\n", std::filesystem::perms(0644));
    // The literal is split because \x7F followed directly by E would be read as one longer hex
    // escape. The text converts to a string up to its NUL, which gives 7 bytes.
    WriteC("APPS/elf", "\x7F" "ELF\x02\x01\x01\0", std::filesystem::perms(0644));
    // Execute bits do not help a batch file: it answers bad format just like the DOS program.
    WriteC("APPS/RUN.BAT", "@echo off\r\n", std::filesystem::perms(0755));
    struct Case {
        const char* verb;
        const char* file;
        const char* directory;
        win::HINSTANCE expected;
    };
    // A missing file in an existing folder gives file not found; a missing folder, in the name or
    // as start folder, gives path not found. The last row names an existing document, so its code
    // comes from the verb.
    const Case cases[] = {
        {"open", "MISSING.EXE", "C:\\APPS", win::ERROR_FILE_NOT_FOUND},
        {"open", "C:\\APPS\\MISSING.EXE", nullptr, win::ERROR_FILE_NOT_FOUND},
        {"open", "C:\\NOPE\\TOOL.EXE", nullptr, win::ERROR_PATH_NOT_FOUND},
        {"open", "tool", "C:\\NOPE", win::ERROR_PATH_NOT_FOUND},
        {"open", "", nullptr, win::ERROR_FILE_NOT_FOUND},
        {"open", "C:\\APPS\\DOSPROG.EXE", nullptr, win::ERROR_BAD_FORMAT},
        {"open", "C:\\APPS\\RUN.BAT", nullptr, win::ERROR_BAD_FORMAT},
        {"open", "C:\\APPS\\NOEXEC", nullptr, win::SE_ERR_ACCESSDENIED},
        {"open", "C:\\APPS\\ELF", nullptr, win::SE_ERR_ACCESSDENIED},
        {"print", "C:\\DOCS\\README.TXT", nullptr, win::SE_ERR_NOASSOC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::ShellExecute(0, c.verb, c.file, nullptr, c.directory, win::SW_SHOWNORMAL), c.expected) << c.file;
    EXPECT_TRUE(m_host.Starts().empty());
    EXPECT_EQ(win::WinExec("", win::SW_SHOWNORMAL), win::ERROR_FILE_NOT_FOUND);
    // Blanks alone hold no word, so this is the same as an empty command line.
    EXPECT_EQ(win::WinExec("   ", win::SW_SHOWNORMAL), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(ShellExecuteTest, ARefusedStartGivesTheCodeOfItsReason)
{
    ScriptC("APPS/tool");
    WriteC("APPS/app.desktop", "[Desktop Entry]\nType=Application\nName=App\nExec=app\n");
    struct Case {
        int error;
        win::HINSTANCE expected;
    };
    // The errno with which the host refuses and the code it becomes. EIO stands for a reason
    // without a code of its own, which gives 0.
    const Case cases[] = {
        {EAGAIN, win::SE_ERR_OOM},
        {ENOMEM, win::SE_ERR_OOM},
        {ENOENT, win::ERROR_FILE_NOT_FOUND},
        {EACCES, win::SE_ERR_ACCESSDENIED},
        {ENOEXEC, win::ERROR_BAD_FORMAT},
        {EIO, 0},
    };
    for (const Case& c : cases) {
        // Each errno is tried on three routes, a program, a desktop entry and a builtin through
        // WinExec, which must agree on the code.
        m_host.RefuseStarts(true, c.error);
        EXPECT_EQ(Open("C:\\APPS\\TOOL"), c.expected) << c.error;
        EXPECT_EQ(Open("C:\\APPS\\APP.DESKTOP"), c.expected) << c.error;
        EXPECT_EQ(win::WinExec("NOTEPAD.EXE", win::SW_SHOWNORMAL), win::UINT(c.expected)) << c.error;
    }
    // The same call works once the host accepts starts again, so a refusal leaves nothing behind.
    m_host.RefuseStarts(false);
    EXPECT_GT(Open("C:\\APPS\\TOOL"), 32u);
}

TEST_F(ShellExecuteTest, WinExecSplitsWordsAsDosDoes)
{
    const auto tool = ScriptC("APPS/tool");
    // Runs of blanks and the tab separate words; quotes are removed but keep the two blanks inside
    // them. The full path becomes a host path, while the bare readme.txt stays as typed because no
    // start folder is given in which it names a file.
    const win::UINT result = win::WinExec("C:\\APPS\\TOOL  /s \"two  words\" C:\\DOCS\\README.TXT\treadme.txt -c", win::SW_SHOWNORMAL);
    EXPECT_GT(result, 31u);
    EXPECT_EQ(OnlyStart().argv,
              (std::vector<std::string>{tool.string(), "/s", "two  words", Readme(), "readme.txt", "-c"}));
}

TEST_F(ShellExecuteTest, ParametersThatNameFilesBecomeHostPaths)
{
    const auto tool = ScriptC("APPS/tool");
    // With C:\DOCS as start folder, readme.txt and ..\DOCS\README.TXT both name the existing
    // document. missing.txt names no file and stays as typed, yet NEW.TXT is converted without
    // existing because its path is a full one on C:. Z:\tmp becomes /tmp, and A:\X passes through
    // unchanged.
    Open("C:\\APPS\\tool", "readme.txt missing.txt ..\\DOCS\\README.TXT C:\\DOCS\\NEW.TXT Z:\\tmp A:\\X", "C:\\DOCS");
    EXPECT_EQ(OnlyStart().argv,
              (std::vector<std::string>{tool.string(), Readme(), "missing.txt", Readme(), OnC("DOCS/NEW.TXT").string(),
                                        "/tmp", "A:\\X"}));
}

} // namespace
