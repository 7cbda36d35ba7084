// SystemParametersInfo on the sim host: the layer records the setting in WIN.INI and announces
// it to this program's windows; the host only makes the setting, or refuses it.
#include "platform/win/MessageQueue.h"
#include "platform/win/System.h"
#include "platform/win/Window.h"
#include "platform/win/WindowRegistry.h"
#include "tests/support/SimMachine.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The starting values are picked so that changes show: the switch is 0, so recording it as on
// alters the text, and there is no Wallpaper key, so recording one has to add a line.
// TileWallPaper is there to prove that neighbouring keys survive a write.
constexpr const char* kWinIni = "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=120\r\n"
                                "[Desktop]\r\nTileWallPaper=1\r\n";

// Registers two windows whose procedures log what they receive, so a test can compare the log with
// the announcement it expects, down to window and order.
class SimParametersTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        for (QWidget* widget : {&m_bar, &m_dialog}) {
            const win::HWND hwnd = win::RegisterWindow(widget, "TForm");
            // hwnd is captured by value because it is local to the loop, while the procedure stays
            // registered until TearDown. It also captures this, so it must not outlive the
            // fixture.
            win::RegisterWindowProc(hwnd, [this, hwnd](win::UINT msg, win::WPARAM, win::LPARAM) {
                m_heard.push_back({hwnd, msg});
                return win::LRESULT(0);
            });
            m_windows.push_back(hwnd);
        }
    }
    void TearDown() override
    {
        // The procedures write to m_heard, so they are removed while the fixture's members still
        // exist.
        for (const win::HWND hwnd : m_windows) {
            win::UnregisterWindowProc(hwnd);
            win::UnregisterWindow(hwnd);
        }
        SimMachine::TearDown();
    }

    struct Heard {
        win::HWND hwnd;
        win::UINT msg;
        // Lets EXPECT_EQ compare whole vectors, which checks count, order, window and message at
        // once.
        bool operator==(const Heard&) const = default;
    };

    QWidget m_bar;
    QWidget m_dialog;
    std::vector<win::HWND> m_windows;
    std::vector<Heard> m_heard;
};

TEST_F(SimParametersTest, RecordsInWinIniAndAnnouncesAsTheFlagsSay)
{
    constexpr win::UINT kRecord = win::SPIF_UPDATEINIFILE;
    constexpr win::UINT kAnnounce = win::SPIF_SENDWININICHANGE;
    struct Case {
        const char* name;
        win::UINT action;
        win::UINT uiParam;
        const char* path;
        win::UINT flags;
        bool hostAccepts;
        win::BOOL result;
        const char* winIni; // nullptr: as it was
        bool announced;
    };
    // The switch is recorded as 0 or 1, so a uiParam of 5 is written as ScreenSaveActive=1,
    // whereas the delay keeps its number: 65535 is written as 65535. A null path with the record
    // flag writes an empty Wallpaper= entry. When the host refuses, neither flag has any effect.
    const Case cases[] = {
        {"switch recorded", win::SPI_SETSCREENSAVEACTIVE, 5, nullptr, kRecord, true, win::TRUE,
         "[windows]\r\nScreenSaveActive=1\r\nScreenSaveTimeOut=120\r\n[Desktop]\r\nTileWallPaper=1\r\n", false},
        {"delay recorded and announced", win::SPI_SETSCREENSAVETIMEOUT, 65535, nullptr, kRecord | kAnnounce, true,
         win::TRUE, "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=65535\r\n[Desktop]\r\nTileWallPaper=1\r\n",
         true},
        {"wallpaper recorded", win::SPI_SETDESKWALLPAPER, 0, "C:\\WINDOWS\\ARCADE.BMP", kRecord, true, win::TRUE,
         "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=120\r\n"
         "[Desktop]\r\nTileWallPaper=1\r\nWallpaper=C:\\WINDOWS\\ARCADE.BMP\r\n",
         false},
        {"no wallpaper recorded as none", win::SPI_SETDESKWALLPAPER, 0, nullptr, kRecord, true, win::TRUE,
         "[windows]\r\nScreenSaveActive=0\r\nScreenSaveTimeOut=120\r\n[Desktop]\r\nTileWallPaper=1\r\nWallpaper=\r\n",
         false},
        {"announced only", win::SPI_SETSCREENSAVEACTIVE, 1, nullptr, kAnnounce, true, win::TRUE, nullptr, true},
        {"neither", win::SPI_SETSCREENSAVETIMEOUT, 60, nullptr, 0, true, win::TRUE, nullptr, false},
        {"refused by the host", win::SPI_SETDESKWALLPAPER, 0, "C:\\WINDOWS\\NOTES.TXT", kRecord | kAnnounce, false,
         win::FALSE, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the file and emptying both logs keeps one case's results out of the next.
        const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
        m_host.ClearParameterCalls();
        m_host.SetParametersResult(c.hostAccepts);
        m_heard.clear();
        // The call needs a writable buffer, hence the copy. A null path is still passed as null,
        // but the host's record of it is compared with an empty string.
        std::string path = c.path ? c.path : "";

        EXPECT_EQ(win::SystemParametersInfo(c.action, c.uiParam, c.path ? path.data() : nullptr, c.flags), c.result);
        // Pumped before the checks so that a queued message is counted, in the silent cases too.
        win::PumpMessages();

        // Exactly one call is expected, even when the host refuses, and it carries the caller's
        // own values: the host sees 5 where WIN.INI gets 1.
        EXPECT_EQ(m_host.ParameterCalls(),
                  (std::vector<host::RecordedParameterCall>{{c.action, c.uiParam, path, c.flags}}));
        EXPECT_EQ(testsupport::ReadFile(winIni), c.winIni ? c.winIni : kWinIni);
        // One message for each window, in the order SetUp registered them: m_bar, then m_dialog.
        const std::vector<Heard> announcement{{m_windows[0], win::WM_WININICHANGE}, {m_windows[1], win::WM_WININICHANGE}};
        EXPECT_EQ(m_heard, c.announced ? announcement : std::vector<Heard>{});
    }
}

// The host never reads WIN.INI: the layer tells it how to show the wallpaper, and tells the
// other actions nothing.
TEST_F(SimParametersTest, TheWallpaperIsToldTheTileFlagAndTheDesktopColourOfWinIni)
{
    struct Case {
        const char* name;
        const char* winIni;
        bool tiled;
        win::COLORREF background;
    };
    // Background may be separated by spaces or commas, and a missing one gives 192, 192, 192.
    // Neighbouring cases expect different styles, so one left over from the previous case would
    // fail.
    const Case cases[] = {
        {"tiled on a red desktop", "[Desktop]\r\nTileWallPaper=1\r\n[colors]\r\nBackground=255 0 0\r\n", true,
         win::RGB(255, 0, 0)},
        {"centred on the default colour", "[Desktop]\r\nTileWallPaper=0\r\n", false, win::RGB(192, 192, 192)},
        {"only 1 tiles", "[Desktop]\r\nTileWallPaper=2\r\n[colors]\r\nBackground=0,128,0\r\n", false,
         win::RGB(0, 128, 0)},
        {"nothing set", "", false, win::RGB(192, 192, 192)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", c.winIni);
        std::string path = "C:\\WINDOWS\\ARCADE.BMP";
        // The flags are 0, so the style must reach the host even when nothing is recorded or
        // announced.
        ASSERT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, path.data(), 0), win::TRUE);
        const auto& style = m_host.Parameters().LastWallpaperStyle();
        // Asserted, not expected, because the next lines dereference the optional.
        ASSERT_TRUE(style.has_value());
        EXPECT_EQ(style->tiled, c.tiled);
        EXPECT_EQ(style->background, c.background);
    }
}

TEST_F(SimParametersTest, AnActionItDoesNotKnowReachesNeitherTheHostNorWinIni)
{
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
    // Both flags are set, so a write or an announcement would show up if the unknown action got
    // that far.
    EXPECT_EQ(win::SystemParametersInfo(0x1234, 1, nullptr, win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE),
              win::FALSE);
    win::PumpMessages();
    EXPECT_TRUE(m_host.ParameterCalls().empty());
    EXPECT_EQ(testsupport::ReadFile(winIni), kWinIni);
    EXPECT_TRUE(m_heard.empty());
}

TEST_F(SimParametersTest, AWinIniThatCannotBeWrittenFailsTheCallAndAnnouncesNothing)
{
    const auto winIni = m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
    // Replaces all the permissions, leaving the file readable for the comparison below but not
    // writable.
    std::filesystem::permissions(winIni, std::filesystem::perms::owner_read);
    // A failed write turns the result to FALSE and also holds back the announcement that was asked
    // for, so windows are not told of a setting that WIN.INI lacks.
    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, 1, nullptr,
                                        win::SPIF_UPDATEINIFILE | win::SPIF_SENDWININICHANGE),
              win::FALSE);
    win::PumpMessages();
    EXPECT_EQ(testsupport::ReadFile(winIni), kWinIni);
    EXPECT_TRUE(m_heard.empty());
}

} // namespace
