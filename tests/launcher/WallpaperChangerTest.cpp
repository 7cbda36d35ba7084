// The wallpaper changer on the sim machine, without a window: which row it takes, what it writes
// and in what order, and when its interval lets it.
#include "launcher/WallpaperChanger.h"

#include "core/ProgramState.h"
#include "core/TimeOfDay.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/vcl/TApplication.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/Profile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <QImage>

#include <sys/stat.h>

namespace {

// The two flags of SystemParametersInfo used in a change: the first has the setting written to
// WIN.INI, the second announces it to the running programs.
constexpr win::UINT kRecord = win::SPIF_UPDATEINIFILE;
constexpr win::UINT kAnnounce = win::SPIF_SENDWININICHANGE;

// Keeps the changer together with a list of the names it gave out and a count of WIN.INI saves.
// The changer works on m_state and on the list inside it, so tests steer it by altering that
// state.
class WallpaperChangerTest : public testsupport::SimMachine {
protected:
    // A fresh program state at noon over these settings and wallpaper rows ("path^tile"), each
    // file made, as the bar's creation and the dialog's leave it.
    WallpaperChanger& Start(const std::string& settings, const std::vector<std::string>& rows)
    {
        std::string desktop = "[Desktop]\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            desktop += std::to_string(i) + "=" + rows[i] + "\n";
            // Cuts the file name out between the last backslash and the caret. In
            // "C:\WINDOWS\ZERO.BMP^0" these are at 10 and 19, so 19 - 10 - 1 = 8 characters from
            // 11 give ZERO.BMP. Each row therefore needs both marks.
            const std::string name = rows[i].substr(rows[i].rfind('\\') + 1, rows[i].find('^') - rows[i].rfind('\\') - 1);
            m_dir.Write("prefix/drive_c/WINDOWS/" + name, "BM");
        }
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    testsupport::ToCrlf("[WindowSettings]\n" + settings + "\n" + desktop));
        // Set before TimeOfDay is read below, so that the interval starts at exactly noon.
        m_host.SetTime(12, 0);
        // Assigned in place, so the references held by m_changer stay valid and one changer serves
        // several calls of Start.
        m_state = ProgramState();
        m_state.Settings = WindowSettings::Read("C:\\WINDOWS");
        m_state.Picks.InitPickTable();
        // TimeOfDay is a fraction of the day and the base is in minutes: noon gives 0.5 * 1440 =
        // 720.
        m_state.WallpaperTimeBase = TimeOfDay() * 1440.0;
        m_state.Lists.Wallpapers.Load(vcl::TIniFile(kSettingsFile));
        // Cleared last, so a test sees nothing from an earlier Start or from the setup itself.
        m_shown.clear();
        m_host.ClearParameterCalls();
        return m_changer;
    }

    // Reads through the profile functions, as a program would. A missing key or file comes back as
    // "(none)".
    std::string WinIni(const char* key) const
    {
        char value[256];
        win::GetPrivateProfileString("Desktop", key, "(none)", value, sizeof value, "win.ini");
        return value;
    }

    // The two calls one change makes for this path.
    static std::vector<host::RecordedParameterCall> SetCalls(const std::string& path)
    {
        // The same path goes out twice, first to be recorded and then to be announced, and the
        // comparison covers that order.
        return {{win::SPI_SETDESKWALLPAPER, 0, path, kRecord}, {win::SPI_SETDESKWALLPAPER, 0, path, kAnnounce}};
    }

    static ino_t Inode(const std::filesystem::path& path)
    {
        // Zeroed first, so a failed stat gives 0. A file that is replaced gets another inode,
        // while one written in place keeps its own.
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    }

    // Counts in m_winIniSaves each replacement of WIN.INI from now on.
    void CountWinIniSaves()
    {
        m_winIniSaves = 0;
        // Watches the context current at the time of the call, so a test that remakes the context
        // must call this afterwards. One report may list several files, and only WIN.INI is
        // counted.
        platform::PlatformContext::Current().Profiles().AddSaveObserver(
            [this, winIni = WindowsDir() / "WIN.INI"](const std::vector<profile::SavedFile>& saved) {
                for (const auto& file : saved)
                    m_winIniSaves += file.file == winIni;
            });
    }

    // The names the changer gave to be shown, in order.
    std::vector<std::string> m_shown;
    int m_winIniSaves = 0;
    // The callback only notes the name, which lets the tests check what was shown without a
    // window.
    WallpaperChanger m_changer{m_state, m_state.Lists.Wallpapers, [this](const std::string& name) { m_shown.push_back(name); }};
};

// An interval of 2 must be exceeded, not just reached: from 12:00 nothing happens at 12:02 and the
// change comes at 12:03, which becomes the new base. From LastBMP=0 the rows go 1, 2, 0, 1,
// wrapping at the end.
TEST_F(WallpaperChangerTest, InTurnEachIntervalTakesTheRowAfterTheLastAndWritesTileBeforeSetting)
{
    auto& changer = Start("BMPChange=1\nBMPTimer=2\nMethodChng=1\nLastBMP=0",
                      {"C:\\WINDOWS\\ZERO.BMP^0", "C:\\WINDOWS\\ONE.BMP^1", "C:\\WINDOWS\\TWO.BMP^0"});
    struct Step {
        int minute;
        const char* path;
        const char* name;
        const char* tile;
    };
    const Step steps[] = {{3, "C:\\WINDOWS\\ONE.BMP", "ONE.BMP", "1"},
                          {6, "C:\\WINDOWS\\TWO.BMP", "TWO.BMP", "0"},
                          {9, "C:\\WINDOWS\\ZERO.BMP", "ZERO.BMP", "0"},
                          {12, "C:\\WINDOWS\\ONE.BMP", "ONE.BMP", "1"}};
    for (const Step& step : steps) {
        m_host.SetTime(12, step.minute - 1);
        changer.Change(false);
        EXPECT_TRUE(m_host.ParameterCalls().empty()) << "within the interval at minute " << step.minute - 1;
        m_host.SetTime(12, step.minute);
        changer.Change(false);
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls(step.path)) << step.path;
        EXPECT_EQ(WinIni("TileWallPaper"), step.tile) << step.path;
        EXPECT_EQ(WinIni("Wallpaper"), step.path);
        EXPECT_EQ(m_shown, std::vector<std::string>{step.name}) << "shown before it is set";
        m_host.ClearParameterCalls();
        m_shown.clear();
    }
    EXPECT_EQ(m_state.Settings.LastBMP, 1);
    // The base is the time of the last change, 12:12, which is 732 minutes.
    EXPECT_DOUBLE_EQ(m_state.WallpaperTimeBase, 12 * 60 + 12);
}

TEST_F(WallpaperChangerTest, InTurnALastRowPastTheListOrBelowZeroStartsAtTheFirst)
{
    // The last row plus one is taken if it is in the list: 7 and 2 give 8 and 3, past the end, -5
    // gives -4, below it, and -1 gives 0. All four lead to the first row.
    for (const int last : {7, 2, -1, -5}) {
        auto& changer = Start("MethodChng=1\nLastBMP=" + std::to_string(last),
                          {"C:\\WINDOWS\\ZERO.BMP^0", "C:\\WINDOWS\\ONE.BMP^1", "C:\\WINDOWS\\TWO.BMP^0"});
        m_host.ClearParameterCalls();
        // True skips the interval, and BMPChange is not set in these settings: a forced change
        // needs neither.
        changer.Change(true);
        EXPECT_EQ(m_state.Settings.LastBMP, 0) << last;
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP")) << last;
    }
}

TEST_F(WallpaperChangerTest, AtRandomTheSharedSequenceChoosesAndLastBmpStays)
{
    auto& changer = Start("MethodChng=0\nLastBMP=5", {"C:\\WINDOWS\\ZERO.BMP^1", "C:\\WINDOWS\\ONE.BMP^0"});
    // The table is overwritten to make the picks known. The results match the remainder by the
    // number of rows: with two rows 3 and 7 give row 1, 8 and 32766 give row 0.
    m_state.Picks.PickTable[0] = 3;
    m_state.Picks.PickTable[1] = 8;
    m_state.Picks.PickTable[2] = 7;
    m_state.Picks.PickTable[3] = 32766;
    m_state.Picks.PickCounter = 0;
    const std::pair<const char*, const char*> expected[] = {{"C:\\WINDOWS\\ONE.BMP", "0"},
                                                            {"C:\\WINDOWS\\ZERO.BMP", "1"},
                                                            {"C:\\WINDOWS\\ONE.BMP", "0"},
                                                            {"C:\\WINDOWS\\ZERO.BMP", "1"}};
    for (const auto& [path, tile] : expected) {
        m_host.ClearParameterCalls();
        changer.Change(true);
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls(path));
        EXPECT_EQ(WinIni("TileWallPaper"), tile) << path;
    }
    EXPECT_EQ(m_state.Picks.PickCounter, 4) << "one pick of the shared sequence per change";
    // Choosing at random does not use LastBMP, so even 5, which is outside the list, stays.
    EXPECT_EQ(m_state.Settings.LastBMP, 5);
}

// The forced change at 12:05 moves the base. At 12:11 the old base would be 11 minutes back and
// due, but the new one is only 6. One second past 12:15 the 10 minutes are exceeded.
TEST_F(WallpaperChangerTest, AForcedChangeInsideTheIntervalChangesAndRestartsIt)
{
    auto& changer = Start("BMPChange=1\nBMPTimer=10\nMethodChng=1", {"C:\\WINDOWS\\ZERO.BMP^0", "C:\\WINDOWS\\ONE.BMP^0"});
    m_host.SetTime(12, 5);
    changer.Change(true);
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ONE.BMP"));
    EXPECT_DOUBLE_EQ(m_state.WallpaperTimeBase, 12 * 60 + 5);
    m_host.ClearParameterCalls();

    m_host.SetTime(12, 11);
    changer.Change(false);
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "the interval counts from the forced change";
    m_host.SetTime(12, 15, 1);
    changer.Change(false);
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP"));
}

TEST_F(WallpaperChangerTest, TheFirstChangeAfterMidnightIsDue)
{
    auto& changer = Start("BMPChange=1\nBMPTimer=30", {"C:\\WINDOWS\\ZERO.BMP^0"});
    // The base is 1439 and the clock then shows one second past midnight, so the elapsed time is
    // negative. That counts as due; otherwise the changer would stand still until the evening.
    m_state.WallpaperTimeBase = 23 * 60 + 59;
    m_host.SetTime(0, 0, 1);
    changer.Change(false);
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP"));
    EXPECT_NEAR(m_state.WallpaperTimeBase, 1.0 / 60, 1e-9);
}

TEST_F(WallpaperChangerTest, AnEmptyListOnlyWarns)
{
    auto& changer = Start("MethodChng=1\nLastBMP=2", {});
    // An arbitrary value unlike the current time, so a base that was restarted would show.
    m_state.WallpaperTimeBase = 100;
    const auto winIni = *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\WIN.INI");
    const std::string before = testsupport::ReadFile(winIni);
    changer.Change(true);
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Warning);
    EXPECT_EQ(m_host.Boxes()[0].text, "You haven''t selected any Wallpaper files yet!");
    EXPECT_TRUE(m_host.ParameterCalls().empty());
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(testsupport::ReadFile(winIni), before);
    EXPECT_EQ(m_state.Settings.LastBMP, 2);
    EXPECT_EQ(m_state.WallpaperTimeBase, 100);
}

// A failure in the middle of a change: the row and the shown name have already moved on, while the
// base keeps its value, so the interval does not restart.
TEST_F(WallpaperChangerTest, ARefusedTileWriteStopsBeforeTheWallpaperIsSet)
{
    auto& changer = Start("MethodChng=1", {"C:\\WINDOWS\\ZERO.BMP^1", "C:\\WINDOWS\\ONE.BMP^0"});
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[Desktop]\r\nTileWallPaper=1\r\n");
    chmod(winIni.c_str(), 0444);
    m_state.WallpaperTimeBase = 100;
    // The refused write leaves Change as an exception, and Guard turns it into the message box
    // checked below. Without it the exception would end the test.
    vcl::Application().Guard([&] { changer.Change(true); });
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
    EXPECT_EQ(m_host.Boxes()[0].text, "Unable to write to win.ini");
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "TileWallPaper is written before the wallpaper is set";
    EXPECT_EQ(m_state.WallpaperTimeBase, 100);
    EXPECT_EQ(m_state.Settings.LastBMP, 1) << "the row was already taken";
    EXPECT_EQ(m_shown, std::vector<std::string>{"ONE.BMP"}) << "and shown";
}

// A change is one unit: the host accepts the picture before WIN.INI is touched, and the tile flag
// and the wallpaper then reach WIN.INI in one replacement; a refused picture leaves it as it was.
TEST_F(WallpaperChangerTest, AChangeReachesWinIniInOneReplacementOnlyWhenThePictureIsAccepted)
{
    auto& changer = Start("MethodChng=1", {"C:\\WINDOWS\\ZERO.BMP^1", "C:\\WINDOWS\\ONE.BMP^1"});
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[Desktop]\r\nTileWallPaper=0\r\nWallpaper=(None)\r\n");
    // Counting starts after the file has been prepared, so that only the changer's own saves are
    // seen.
    CountWinIniSaves();

    m_host.SetParametersResult(false);
    changer.Change(true);
    EXPECT_EQ(m_host.ParameterCalls().front(), (host::RecordedParameterCall{win::SPI_SETDESKWALLPAPER, 0, "C:\\WINDOWS\\ONE.BMP", kRecord}));
    EXPECT_EQ(testsupport::ReadFile(winIni), "[Desktop]\r\nTileWallPaper=0\r\nWallpaper=(None)\r\n");
    EXPECT_EQ(m_winIniSaves, 0);

    m_host.SetParametersResult(true);
    m_host.ClearParameterCalls();
    // Compared at the end: the inode must differ, which shows that the file was replaced and not
    // written over.
    const ino_t before = Inode(winIni);
    // The refused change had already taken ONE.BMP, so this one wraps round to ZERO.BMP.
    changer.Change(true);
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP"));
    EXPECT_TRUE(m_host.Parameters().LastWallpaperStyle()->tiled) << "the picture is shown with the new tile flag";
    EXPECT_EQ(testsupport::ReadFile(winIni), "[Desktop]\r\nTileWallPaper=1\r\nWallpaper=C:\\WINDOWS\\ZERO.BMP\r\n");
    EXPECT_EQ(m_winIniSaves, 1);
    EXPECT_NE(Inode(winIni), before);
}

// The same on the desktop host, whose wallpaper path reads the picture: an empty file or one that
// is no picture leaves WIN.INI byte for byte as it was.
TEST_F(WallpaperChangerTest, OnTheDesktopHostOnlyAPictureChangesWinIniAndInOneReplacement)
{
    auto& changer = Start("MethodChng=1\nLastBMP=2", {"C:\\WINDOWS\\EMPTY.BMP^1", "C:\\WINDOWS\\NOTES.BMP^1", "C:\\WINDOWS\\DOT.BMP^1"});
    const testsupport::ScopedEnv display("DISPLAY", std::nullopt); // a wallpaper never reaches the user's desktop
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    // Start gave each row a stub holding "BM"; here two become unusable in different ways, and the
    // third is overwritten with a real picture of one pixel.
    m_dir.Write("prefix/drive_c/WINDOWS/EMPTY.BMP", "");
    m_dir.Write("prefix/drive_c/WINDOWS/NOTES.BMP", "not a bitmap");
    QImage dot(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(dot.save(QString::fromStdString((WindowsDir() / "DOT.BMP").string()), "BMP"));
    const std::string before = "[Desktop]\r\nTileWallPaper=0\r\nWallpaper=(None)\r\n";
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", before);
    // After RemakeContext, since the observer belongs to the profiles of the new context.
    CountWinIniSaves();

    // LastBMP=2 is the last row, so the turn begins at the first one: the empty file, then the
    // text, then the picture after the loop.
    for (const char* refused : {"EMPTY.BMP", "NOTES.BMP"}) {
        changer.Change(true);
        EXPECT_EQ(testsupport::ReadFile(winIni), before) << refused;
    }
    EXPECT_EQ(m_winIniSaves, 0);
    changer.Change(true);
    EXPECT_EQ(testsupport::ReadFile(winIni), "[Desktop]\r\nTileWallPaper=1\r\nWallpaper=C:\\WINDOWS\\DOT.BMP\r\n");
    EXPECT_EQ(m_winIniSaves, 1);
    // The name is given out before the host judges the picture, so the two refused files appear
    // here too.
    EXPECT_EQ(m_shown, (std::vector<std::string>{"EMPTY.BMP", "NOTES.BMP", "DOT.BMP"}));
}

} // namespace
