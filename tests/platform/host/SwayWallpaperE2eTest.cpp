// The wallpaper on a wlroots compositor: on a headless sway of the test's own, a screenshot of
// its output (grim) shows the picture tiled or centred over the desktop colour, and the next
// picture after the next change.
#include "platform/context/PlatformContext.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/platform/host/HeadlessSway.h"
#include "tests/support/BmpFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <sys/wait.h>

namespace {

using testsupport::ScopedEnv;

// A 40 x 30 picture in four quadrants of the colours given (top left, top right, bottom left,
// bottom right), so that a screenshot shows where each copy of it begins.
testsupport::IndexedPicture Quadrants(std::vector<std::uint32_t> colours)
{
    testsupport::IndexedPicture picture{40, 30, std::move(colours), {}};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            picture.pixels.push_back(std::uint8_t((y >= 15 ? 2 : 0) + (x >= 20 ? 1 : 0)));
    return picture;
}

const testsupport::IndexedPicture kFirst = Quadrants({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
const testsupport::IndexedPicture kSecond = Quadrants({0xFFFF00, 0x00FFFF, 0xFF00FF, 0x000000});

// The colour of a picture's pixel.
QRgb At(const testsupport::IndexedPicture& picture, int x, int y)
{
    return picture.palette[picture.pixels[std::size_t(y * picture.width + x)]];
}

class SwayWallpaperE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_sway.Ready())
            GTEST_SKIP() << m_sway.Failure();
        if (!testsupport::FindProgram("grim") || !testsupport::FindProgram("swaybg"))
            GTEST_SKIP() << "grim or swaybg is not installed";
        m_context = std::make_unique<platform::PlatformContext>(m_dir.Path() / "prefix",
                                                                [] { return std::make_unique<host::DesktopHost>(); });
    }
    void TearDown() override { m_context.reset(); }

    win::BOOL Set(const std::string& name, const testsupport::IndexedPicture& picture, bool tiled)
    {
        m_dir.Write("prefix/drive_c/WINDOWS/" + name, testsupport::BmpBytes(picture, 8));
        win::WritePrivateProfileString("Desktop", "TileWallPaper", tiled ? "1" : "0", "win.ini");
        win::WritePrivateProfileString("colors", "Background", "0 128 128", "win.ini");
        std::string dosPath = "C:\\WINDOWS\\" + name;
        return win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, dosPath.data(), win::SPIF_UPDATEINIFILE);
    }
    // The output as it is on the screen now; a null image when grim fails.
    QImage Screenshot()
    {
        const auto shot = m_dir.Path() / "shot.png";
        std::filesystem::remove(shot);
        testsupport::ChildProcess grim(*testsupport::FindProgram("grim"), {shot.string()},
                                       {"WAYLAND_DISPLAY=" + m_sway.WaylandDisplay().string()}, m_dir.Path() / "grim.log");
        grim.WaitExit(std::chrono::seconds(10));
        return QImage(QString::fromStdString(shot.string())).convertToFormat(QImage::Format_RGB32);
    }
    // Whether the screenshot shows, at each point, the colour expected there.
    bool Shows(const std::function<QRgb(int x, int y)>& expected, const std::vector<QPoint>& points)
    {
        return testsupport::Eventually(
            [&] {
                QCoreApplication::processEvents();
                const QImage shot = Screenshot();
                if (shot.size() != QSize(1024, 768))
                    return false;
                for (const QPoint& p : points)
                    if ((shot.pixel(p) & 0xFFFFFF) != expected(p.x(), p.y()))
                        return false;
                return true;
            },
            std::chrono::seconds(10));
    }

    testsupport::TempDir m_dir;
    hosttest::HeadlessSway m_sway{m_dir.Path() / "sway.log"};
    ScopedEnv m_wayland{"WAYLAND_DISPLAY", m_sway.WaylandDisplay().string()};
    ScopedEnv m_desktop{"XDG_CURRENT_DESKTOP", "sway"};
    ScopedEnv m_display{"DISPLAY", std::nullopt};
    ScopedEnv m_cache{"XDG_CACHE_HOME", (m_dir.Path() / "cache").string()};
    int m_argc = 1;
    char m_name[16] = "sway_wallpaper";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    std::unique_ptr<platform::PlatformContext> m_context;
};

TEST_F(SwayWallpaperE2e, ShowsThePictureTiledThenCentredOverTheColourThenTheNextOne)
{
    const QRgb teal = 0x008080;
    // Points in the first tile, in later tiles across and down, and at the output's far corner.
    const std::vector<QPoint> tiles{{5, 5}, {25, 5}, {5, 20}, {45, 35}, {1003, 757}, {1023, 767}, {500, 400}};
    ASSERT_EQ(Set("FIRST.BMP", kFirst, true), win::TRUE);
    EXPECT_TRUE(Shows([](int x, int y) { return At(kFirst, x % 40, y % 30); }, tiles)) << "tiled";

    // Centred: the picture's corner at ((1024 - 40) / 2, (768 - 30) / 2), the colour around it.
    const QPoint corner(492, 369);
    const std::vector<QPoint> centred{{0, 0}, {1023, 767}, {491, 380}, {532, 380}, {492, 369}, {531, 398},
                                      {511, 383}, {512, 384}};
    const auto centredOn = [&](const testsupport::IndexedPicture& picture) {
        return [&picture, corner, teal](int x, int y) {
            const QPoint at = QPoint(x, y) - corner;
            return at.x() >= 0 && at.x() < 40 && at.y() >= 0 && at.y() < 30 ? At(picture, at.x(), at.y()) : teal;
        };
    };
    ASSERT_EQ(Set("FIRST.BMP", kFirst, false), win::TRUE);
    EXPECT_TRUE(Shows(centredOn(kFirst), centred)) << "centred";

    ASSERT_EQ(Set("SECOND.BMP", kSecond, false), win::TRUE);
    EXPECT_TRUE(Shows(centredOn(kSecond), centred)) << "the next picture";
}

// The bar's background lives on when the bar ends, and the next run's first change ends it once
// its own has drawn.
TEST_F(SwayWallpaperE2e, ANewRunReplacesTheBackgroundTheLastOneLeft)
{
    ASSERT_EQ(Set("FIRST.BMP", kFirst, true), win::TRUE);
    const pid_t left = static_cast<host::DesktopHost&>(m_context->Host()).Programs().LastStarted();
    ASSERT_GT(left, 0);
    ASSERT_TRUE(Shows([](int x, int y) { return At(kFirst, x % 40, y % 30); }, {{5, 5}, {45, 35}}));
    m_context.reset();
    const auto ended = [left] { return waitpid(left, nullptr, WNOHANG) == left; };
    EXPECT_FALSE(testsupport::Eventually(ended, std::chrono::milliseconds(300))) << "it outlives the bar";

    m_context = std::make_unique<platform::PlatformContext>(m_dir.Path() / "prefix",
                                                            [] { return std::make_unique<host::DesktopHost>(); });
    ASSERT_EQ(Set("SECOND.BMP", kSecond, true), win::TRUE);
    EXPECT_TRUE(Shows([](int x, int y) { return At(kSecond, x % 40, y % 30); }, {{5, 5}, {45, 35}}));
    EXPECT_TRUE(testsupport::Eventually([&] {
        QCoreApplication::processEvents();
        return ended();
    })) << "the earlier run's background still runs";
}

} // namespace
