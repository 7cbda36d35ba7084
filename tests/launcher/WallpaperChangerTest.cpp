// The wallpaper changer on the sim machine: which row it takes, what it writes and in what order,
// and when its interval lets it.
#include "config/TConfigDlg.h"
#include "config/WallpaperPage.h"
#include "hooklib/Kestrix.h"
#include "launcher/TLaunchFrm.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Profile.h"
#include "tests/support/SimMachine.h"

#include <QLineEdit>

#include <sys/stat.h>

namespace {

class Bar : public TLaunchFrm {
public:
    using TLaunchFrm::ChangeWallpaper;
    using TLaunchFrm::TLaunchFrm;
};

constexpr win::UINT kRecord = win::SPIF_UPDATEINIFILE;
constexpr win::UINT kAnnounce = win::SPIF_SENDWININICHANGE;

class WallpaperChangerTest : public testsupport::SimMachine {
protected:
    void TearDown() override
    {
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
        INSTALLMOUSEHOOK(0, 0, 0, 0);
        SimMachine::TearDown();
    }

    // The bar and its dialog over these settings and wallpaper rows ("path^tile"), each file made.
    Bar& Start(const std::string& settings, const std::vector<std::string>& rows)
    {
        std::string desktop = "[Desktop]\n";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            desktop += std::to_string(i) + "=" + rows[i] + "\n";
            const std::string name = rows[i].substr(rows[i].rfind('\\') + 1, rows[i].find('^') - rows[i].rfind('\\') - 1);
            m_dir.Write("prefix/drive_c/WINDOWS/" + name, "BM");
        }
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    testsupport::ToCrlf("[WindowSettings]\n" + settings + "\n" + desktop));
        m_host.SetTime(12, 0);
        m_bar.reset();
        m_dialog.reset();
        m_bar = std::make_unique<Bar>(m_state);
        vcl::Application().CreateHandle(m_bar.get());
        m_dialog = std::make_unique<TConfigDlg>(m_state);
        m_bar->SetConfigDlg(m_dialog.get());
        m_host.ClearParameterCalls(); // the dialog's creation hands over the screen-saver settings
        return *m_bar;
    }

    std::string WinIni(const char* key) const
    {
        char value[256];
        win::GetPrivateProfileString("Desktop", key, "(none)", value, sizeof value, "win.ini");
        return value;
    }
    std::string WallEdt() { return m_dialog->Wallpapers()->WallEdt()->text().toStdString(); }

    // The two calls one change makes for this path.
    static std::vector<host::RecordedParameterCall> SetCalls(const std::string& path)
    {
        return {{win::SPI_SETDESKWALLPAPER, 0, path, kRecord}, {win::SPI_SETDESKWALLPAPER, 0, path, kAnnounce}};
    }

    std::unique_ptr<Bar> m_bar;
    std::unique_ptr<TConfigDlg> m_dialog;
};

TEST_F(WallpaperChangerTest, InTurnTheTimerTakesTheRowAfterTheLastAndWritesTileBeforeSetting)
{
    auto& bar = Start("BMPChange=1\nBMPTimer=2\nMethodChng=1\nLastBMP=0",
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
        bar.Timer1Timer();
        EXPECT_TRUE(m_host.ParameterCalls().empty()) << "within the interval at minute " << step.minute - 1;
        m_host.SetTime(12, step.minute);
        bar.Timer1Timer();
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls(step.path)) << step.path;
        EXPECT_EQ(WinIni("TileWallPaper"), step.tile) << step.path;
        EXPECT_EQ(WinIni("Wallpaper"), step.path);
        EXPECT_EQ(WallEdt(), QString(step.name).toLower().toStdString());
        m_host.ClearParameterCalls();
    }
    EXPECT_EQ(m_state.Settings.LastBMP, 1);
    EXPECT_DOUBLE_EQ(m_state.WallpaperTimeBase, 12 * 60 + 12);
}

TEST_F(WallpaperChangerTest, InTurnALastRowPastTheListOrBelowZeroStartsAtTheFirst)
{
    for (const int last : {7, 2, -1, -5}) {
        auto& bar = Start("MethodChng=1\nLastBMP=" + std::to_string(last),
                          {"C:\\WINDOWS\\ZERO.BMP^0", "C:\\WINDOWS\\ONE.BMP^1", "C:\\WINDOWS\\TWO.BMP^0"});
        m_host.ClearParameterCalls();
        bar.ChangeWallpaper(true);
        EXPECT_EQ(m_state.Settings.LastBMP, 0) << last;
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP")) << last;
    }
}

TEST_F(WallpaperChangerTest, AtRandomTheSharedSequenceChoosesAndLastBmpStays)
{
    auto& bar = Start("MethodChng=0\nLastBMP=5", {"C:\\WINDOWS\\ZERO.BMP^1", "C:\\WINDOWS\\ONE.BMP^0"});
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
        bar.ChangeWallpaper(true);
        EXPECT_EQ(m_host.ParameterCalls(), SetCalls(path));
        EXPECT_EQ(WinIni("TileWallPaper"), tile) << path;
    }
    EXPECT_EQ(m_state.Picks.PickCounter, 4) << "one pick of the shared sequence per change";
    EXPECT_EQ(m_state.Settings.LastBMP, 5);
}

TEST_F(WallpaperChangerTest, AForcedChangeInsideTheIntervalChangesAndRestartsIt)
{
    auto& bar = Start("BMPChange=1\nBMPTimer=10\nMethodChng=1", {"C:\\WINDOWS\\ZERO.BMP^0", "C:\\WINDOWS\\ONE.BMP^0"});
    m_host.SetTime(12, 5);
    bar.ChangeWallpaper(true);
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ONE.BMP"));
    EXPECT_DOUBLE_EQ(m_state.WallpaperTimeBase, 12 * 60 + 5);
    m_host.ClearParameterCalls();

    m_host.SetTime(12, 11);
    bar.Timer1Timer();
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "the interval counts from the forced change";
    m_host.SetTime(12, 15, 1);
    bar.Timer1Timer();
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP"));
}

TEST_F(WallpaperChangerTest, TheFirstTickAfterMidnightChanges)
{
    auto& bar = Start("BMPChange=1\nBMPTimer=30", {"C:\\WINDOWS\\ZERO.BMP^0"});
    m_state.WallpaperTimeBase = 23 * 60 + 59;
    m_host.SetTime(0, 0, 1);
    bar.Timer1Timer();
    EXPECT_EQ(m_host.ParameterCalls(), SetCalls("C:\\WINDOWS\\ZERO.BMP"));
    EXPECT_NEAR(m_state.WallpaperTimeBase, 1.0 / 60, 1e-9);
}

TEST_F(WallpaperChangerTest, AnEmptyListOnlyWarns)
{
    auto& bar = Start("MethodChng=1\nLastBMP=2", {});
    m_state.WallpaperTimeBase = 100;
    const auto winIni = *platform::PlatformContext::Current().Dos().ToHost("C:\\WINDOWS\\WIN.INI");
    const std::string before = testsupport::ReadFile(winIni);
    bar.ChangeWallpaper(true);
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::Warning);
    EXPECT_EQ(m_host.Boxes()[0].text, "You haven''t selected any Wallpaper files yet!");
    EXPECT_TRUE(m_host.ParameterCalls().empty());
    EXPECT_EQ(testsupport::ReadFile(winIni), before);
    EXPECT_EQ(m_state.Settings.LastBMP, 2);
    EXPECT_EQ(m_state.WallpaperTimeBase, 100);
}

TEST_F(WallpaperChangerTest, ARefusedTileWriteStopsBeforeTheWallpaperIsSet)
{
    auto& bar = Start("MethodChng=1", {"C:\\WINDOWS\\ZERO.BMP^1", "C:\\WINDOWS\\ONE.BMP^0"});
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[Desktop]\r\nTileWallPaper=1\r\n");
    chmod(winIni.c_str(), 0444);
    m_state.WallpaperTimeBase = 100;
    vcl::Application().Guard([&] { bar.ChangeWallpaper(true); });
    ASSERT_EQ(m_host.Boxes().size(), 1u);
    EXPECT_EQ(m_host.Boxes()[0].kind, host::BoxKind::AppError);
    EXPECT_EQ(m_host.Boxes()[0].text, "Unable to write to win.ini");
    EXPECT_TRUE(m_host.ParameterCalls().empty()) << "TileWallPaper is written before the wallpaper is set";
    EXPECT_EQ(m_state.WallpaperTimeBase, 100);
    EXPECT_EQ(m_state.Settings.LastBMP, 1) << "the row was already taken";
    EXPECT_EQ(WallEdt(), "one.bmp") << "and shown";
}

} // namespace
