// WinHelp on the sim host: where it finds the help file and how it starts the viewer.
#include "platform/win/Help.h"

#include "platform/dos/DosNamespace.h"
#include "tests/support/SimMachine.h"

namespace {

// Calls win::WinHelp on a simulated host and checks its result together with the starts the host
// recorded. Help files are written below the prefix's drive C or found beside this test's own
// binary, whose folder comes from the /proc/self/exe link; the viewer is expected in that folder
// too. Starts add up within a test, so ExpectStart is given the running count and looks at the
// last one.
std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

class WinHelpTest : public testsupport::SimMachine {
protected:
    // The start made by the call just before: the `count`th of the test.
    void ExpectStart(std::size_t count, const std::vector<std::string>& argv,
                     const std::filesystem::path& directory, const std::string& label)
    {
        ASSERT_EQ(m_host.Starts().size(), count) << label;
        EXPECT_EQ(m_host.Starts().back().argv, argv) << label;
        EXPECT_EQ(m_host.Starts().back().directory, directory) << label;
    }

    std::string Viewer() const { return (ProgramFolder() / "winhelp").string(); }
};

TEST_F(WinHelpTest, FindsABareNameInTheWindowsDirectoryWithoutCase)
{
    struct Case {
        const char* stored;
        const char* asked;
        win::DWORD context;
    };
    // The last row uses the largest 32-bit number, which has to reach the viewer as an unsigned
    // decimal and not as -1.
    const Case cases[] = {
        {"MORVANE.HLP", "morvane.hlp", 1004},
        {"Morvane.Hlp", "MORVANE.HLP", 1004},
        {"morvane.hlp", "MoRvAnE.HlP", 4294967295u},
    };
    std::size_t count = 0;
    for (const auto& c : cases) {
        const auto stored = m_dir.Write(std::filesystem::path("prefix/drive_c/WINDOWS") / c.stored, "[1004] Bar\n");
        EXPECT_EQ(win::WinHelp(0x1234, c.asked, win::HELP_CONTEXT, c.context), win::TRUE) << c.asked;
        // The viewer gets the name as it is spelled on disk: asking for "morvane.hlp" passes on
        // MORVANE.HLP.
        ExpectStart(++count, {Viewer(), "-n", std::to_string(c.context), stored.string()}, WindowsDir(), c.asked);
        // The stored names differ only in case. Left in place, an earlier file would match the
        // next row as well.
        std::filesystem::remove(stored);
    }
}

TEST_F(WinHelpTest, FindsABareNameNextToTheProgramWhenTheWindowsDirectoryLacksIt)
{
    // The build copies MORVANE.HLP beside the binaries, this test's included.
    ASSERT_TRUE(std::filesystem::exists(ProgramFolder() / "MORVANE.HLP"));
    EXPECT_EQ(win::WinHelp(0, "morvane.hlp", win::HELP_CONTEXT, 1004), win::TRUE);
    ExpectStart(1, {Viewer(), "-n", "1004", (ProgramFolder() / "MORVANE.HLP").string()}, ProgramFolder(),
                   "program folder");
}

TEST_F(WinHelpTest, TheWindowsDirectoryComesFirst)
{
    m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.HLP", "[1004] Bar\n");
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", win::HELP_CONTEXT, 1007), win::TRUE);
    ExpectStart(1, {Viewer(), "-n", "1007", (WindowsDir() / "MORVANE.HLP").string()}, WindowsDir(), "both");
}

TEST_F(WinHelpTest, APathIsADosPath)
{
    const auto file = m_dir.Write("prefix/drive_c/Help/Other.Hlp", "[1] Contents\n");
    // Case is ignored in folder names too, so HELP\OTHER.HLP finds Help/Other.Hlp. The viewer
    // starts in the folder of the file, not in the Windows directory.
    EXPECT_EQ(win::WinHelp(0, "c:\\HELP\\OTHER.HLP", win::HELP_CONTEXT, 5), win::TRUE);
    ExpectStart(1, {Viewer(), "-n", "5", file.string()}, file.parent_path(), "DOS path");

    // A DOS path is not looked for anywhere else, even when the name exists next to the program.
    EXPECT_EQ(win::WinHelp(0, "C:\\ELSEWHERE\\MORVANE.HLP", win::HELP_CONTEXT, 5), win::FALSE);
    EXPECT_EQ(m_host.Starts().size(), 1u);
}

TEST_F(WinHelpTest, ContentsAndIndexShowTheContentsTopic)
{
    const auto file = m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.HLP", "[1] Contents\n");
    EXPECT_EQ(win::HELP_INDEX, win::HELP_CONTENTS);
    // The 1004 is ignored for this command, so the viewer is started without -n. As both constants
    // are equal, one call covers them.
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", win::HELP_CONTENTS, 1004), win::TRUE);
    ExpectStart(1, {Viewer(), file.string()}, WindowsDir(), "contents");
}

TEST_F(WinHelpTest, FailsWithoutStartingWhenTheFileIsNotThere)
{
    // A folder of the right name shows that it is not enough for the path to exist.
    std::filesystem::create_directories(WindowsDir() / "FOLDER.HLP");
    for (const char* name : {"NOSUCH.HLP", "FOLDER.HLP", "C:\\WINDOWS\\NOSUCH.HLP", "Q:\\UNMAPPED.HLP", ""})
        EXPECT_EQ(win::WinHelp(0, name, win::HELP_CONTEXT, 1004), win::FALSE) << name;
    EXPECT_EQ(win::WinHelp(0, nullptr, win::HELP_CONTEXT, 1004), win::FALSE);
    EXPECT_TRUE(m_host.Starts().empty());
}

TEST_F(WinHelpTest, FailsWhenTheHostRefusesTheStart)
{
    m_host.RefuseStarts(true);
    // Nothing is written to the Windows directory here, but the copy beside the program is found,
    // so the call gets as far as the start.
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", win::HELP_CONTEXT, 1004), win::FALSE);
    EXPECT_EQ(m_host.Starts().size(), 1u) << "the start was tried";
}

TEST_F(WinHelpTest, QuitSucceedsAndOtherCommandsFail)
{
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", win::HELP_QUIT, 0), win::TRUE);
    // Quitting needs no file name, whereas a null name fails for HELP_CONTEXT.
    EXPECT_EQ(win::WinHelp(0, nullptr, win::HELP_QUIT, 0), win::TRUE);
    constexpr win::UINT kHelpKey = 0x0101;
    constexpr win::UINT kHelpOnHelp = 0x0004;
    // This file can be found beside the program, so it is the command that makes the call fail.
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", kHelpKey, 0), win::FALSE);
    EXPECT_EQ(win::WinHelp(0, "MORVANE.HLP", kHelpOnHelp, 0), win::FALSE);
    EXPECT_TRUE(m_host.Starts().empty());
}

} // namespace
