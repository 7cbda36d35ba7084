// The bar changes the wallpaper of a real X display: an Xvfb of this test's own, the desktop host,
// the bar with its dialog's list of three bitmaps, checked on the root window's pixmap.
#include "config/TConfigDlg.h"
#include "core/ProgramState.h"
#include "hooklib/Kestrix.h"
#include "launcher/TLaunchFrm.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/TApplication.h"
#include "platform/win/Profile.h"
#include "tests/platform/host/XProbe.h"
#include "tests/platform/host/XvfbApplication.h"
#include "tests/support/BmpFile.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScreen>


namespace {

using testsupport::BmpBytes;
using testsupport::IndexedPicture;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr std::uint32_t kDesktopGreen = 0x008000;

hosttest::XvfbApplication* g_display = nullptr;

// A checkerboard-like 4-bit pattern, 6 x 4: every pixel of a row differs from its neighbour.
IndexedPicture Pattern()
{
    IndexedPicture picture{6, 4, {0x000000, 0xFF0000, 0x0000FF, 0xFFFF00}, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            picture.pixels.push_back(std::uint8_t(1 + (x + y) % 3));
    return picture;
}

// One colour, with a white pixel at its top-left corner to place it by.
IndexedPicture Block(int width, int height, std::uint32_t colour)
{
    IndexedPicture picture{width, height, {colour, 0xFFFFFF}, std::vector<std::uint8_t>(std::size_t(width * height))};
    picture.pixels[0] = 1;
    return picture;
}

class WallpaperE2e : public ::testing::Test {
protected:
    // Made before SetUp points XDG_RUNTIME_DIR at the test's own folder, as before: the desktop
    // host's session-bus warm-up connects to the bus of the environment the test started in.
    WallpaperE2e() { m_context.emplace(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); }); }

    void SetUp() override
    {
        if (!g_display->application)
            GTEST_SKIP() << g_display->missing;
        m_runtimeEnv.emplace("XDG_RUNTIME_DIR", m_runtime.Path().string());
        m_probe = std::make_unique<hosttest::XProbe>(g_display->xvfb->Name());
        ASSERT_TRUE(m_probe->Connected());
    }

    void TearDown() override
    {
        m_bar.reset();
        m_dialog.reset();
        vcl::Application().DestroyHandle();
        INSTALLMOUSEHOOK(0, 0, 0, 0);
        m_context.reset();
    }

    // The bar and its dialog over MORVANE.INI's list of these rows ("name^tile"), with the
    // wallpaper changing in turn at every call of the timer.
    void StartBar(const std::vector<std::pair<std::string, std::string>>& files, const std::vector<std::string>& rows)
    {
        for (const auto& [name, bytes] : files)
            m_dir.Write("prefix/drive_c/WINDOWS/" + name, bytes);
        std::string settings = "[WindowSettings]\nBMPChange=1\nBMPTimer=0\nMethodChng=1\nLastBMP=" +
                               std::to_string(rows.size() - 1) + "\n[Desktop]\n";
        for (std::size_t i = 0; i < rows.size(); ++i)
            settings += std::to_string(i) + "=C:\\WINDOWS\\" + rows[i] + "\n";
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI", settings);
        win::WritePrivateProfileString("colors", "Background", "0 128 0", "win.ini");
        m_bar = std::make_unique<TLaunchFrm>(m_state);
        vcl::Application().CreateHandle(m_bar.get());
        m_dialog = std::make_unique<TConfigDlg>(m_state);
        m_bar->SetConfigDlg(m_dialog.get());
        m_bar->Timer1().stop(); // the test calls the timer itself
    }

    // One tick a minute after the last change: the next wallpaper is set.
    void Tick()
    {
        m_state.WallpaperTimeBase -= 1;
        m_bar->Timer1Timer();
    }

    std::string WinIni(const char* key)
    {
        char value[256];
        win::GetPrivateProfileString("Desktop", key, "", value, sizeof value, "win.ini");
        return value;
    }

    std::optional<std::uint32_t> Shown() { return m_probe->Value(m_probe->Root(), "_XROOTPMAP_ID", XCB_ATOM_PIXMAP); }

    // Runs Qt's event loop until the root's picture has this pixel.
    bool AwaitPixel(int x, int y, std::uint32_t value)
    {
        QElapsedTimer clock;
        clock.start();
        while (Pixel(x, y) != value && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return Pixel(x, y) == value;
    }

    std::uint32_t Pixel(int x, int y) { return m_probe->PixmapPixel(*Shown(), x, y).value_or(0xDEAD); }

    testsupport::TempDir m_dir;
    // Ends the Program Manager stand-in that the dialog's creation starts.
    testsupport::RuntimeFolder m_runtime{m_dir.Path() / "run"};
    std::optional<testsupport::ScopedEnv> m_runtimeEnv;
    std::optional<platform::PlatformContext> m_context;
    std::unique_ptr<hosttest::XProbe> m_probe;
    ProgramState m_state;
    std::unique_ptr<TLaunchFrm> m_bar;
    std::unique_ptr<TConfigDlg> m_dialog;
};

TEST_F(WallpaperE2e, TheBarChangesTheRootsPictureInTurnTiledOrCentred)
{
    const IndexedPicture pattern = Pattern();
    StartBar({{"PATTERN.BMP", BmpBytes(pattern, 4)},
              {"RED.BMP", BmpBytes(Block(40, 20, 0xFF0000), 8)},
              {"BLUE.BMP", BmpBytes(Block(30, 10, 0x0000FF), 8, testsupport::BmpCompression::Rle8)}},
             {"PATTERN.BMP^1", "RED.BMP^0", "BLUE.BMP^0"});

    Tick();
    ASSERT_TRUE(Shown()) << "the root names its picture";
    EXPECT_EQ(m_probe->Value(m_probe->Root(), "ESETROOT_PMAP_ID", XCB_ATOM_PIXMAP), Shown());
    EXPECT_EQ(WinIni("Wallpaper"), "C:\\WINDOWS\\PATTERN.BMP");
    EXPECT_EQ(WinIni("TileWallPaper"), "1");
    // Tiled from the corner: the pattern repeats at its width and height, to the far corner.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {1, 3}, {kScreenWidth - 1, kScreenHeight - 1}}) {
        const std::uint32_t expected = pattern.palette[pattern.pixels[std::size_t((y % 4) * 6 + x % 6)]];
        EXPECT_EQ(Pixel(x, y), expected) << x << "," << y;
        EXPECT_EQ(Pixel(x % 6 + 6 * 7, y % 4 + 4 * 5), expected) << x << "," << y << " one tile further";
    }

    // Centred on the one monitor, over the desktop colour.
    struct Centred {
        const char* file;
        int width, height;
        std::uint32_t colour;
    };
    for (const Centred& c : {Centred{"RED.BMP", 40, 20, 0xFF0000}, Centred{"BLUE.BMP", 30, 10, 0x0000FF}}) {
        SCOPED_TRACE(c.file);
        Tick();
        EXPECT_EQ(WinIni("Wallpaper"), std::string("C:\\WINDOWS\\") + c.file);
        EXPECT_EQ(WinIni("TileWallPaper"), "0");
        const int left = (kScreenWidth - c.width) / 2, top = (kScreenHeight - c.height) / 2;
        EXPECT_EQ(Pixel(left, top), 0xFFFFFFu) << "the picture's corner";
        EXPECT_EQ(Pixel(left + 1, top), c.colour);
        EXPECT_EQ(Pixel(left + c.width - 1, top + c.height - 1), c.colour);
        EXPECT_EQ(Pixel(left - 1, top), kDesktopGreen);
        EXPECT_EQ(Pixel(left + c.width, top + c.height), kDesktopGreen);
        for (const auto& [x, y] : {std::pair{0, 0}, {kScreenWidth - 1, 0}, {0, kScreenHeight - 1}})
            EXPECT_EQ(Pixel(x, y), kDesktopGreen) << x << "," << y;
    }
    EXPECT_EQ(m_state.Settings.LastBMP, 2);

    // A monitor that changes its geometry has the wallpaper painted again for it, from its file.
    m_dir.Write("prefix/drive_c/WINDOWS/BLUE.BMP", BmpBytes(Block(30, 10, 0xFFFF00), 8));
    QScreen* screen = QGuiApplication::primaryScreen();
    emit screen->geometryChanged(screen->geometry());
    const int left = (kScreenWidth - 30) / 2, top = (kScreenHeight - 10) / 2;
    EXPECT_TRUE(AwaitPixel(left + 1, top, 0xFFFF00));
    EXPECT_EQ(Pixel(left, top), 0xFFFFFFu);
    EXPECT_EQ(Pixel(0, 0), kDesktopGreen);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    hosttest::XvfbApplication display(argc, argv,
                                      std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24");
    g_display = &display;
    return RUN_ALL_TESTS();
}
