// The desktop wallpaper without a display: where the picture goes on the screen, which files read
// as pictures, and the background command of desktops that draw their own.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/host/desktop/WallpaperLayout.h"
#include "platform/host/desktop/PictureFile.h"
#include "platform/host/desktop/WallpaperCache.h"
#include "platform/host/desktop/X11Wallpaper.h"
#include "platform/win/Profile.h"
#include "platform/win/System.h"
#include "tests/support/BmpFile.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace {

using host::WallpaperLayout;
using host::WallpaperPlacement;
using testsupport::BmpBytes;
using testsupport::BmpCompression;

// Follows a wallpaper through the steps that need no screen, from the placing of the picture to
// the start of an outside program. The placement test compares plain rectangles, and the picture
// tests build their files in memory and decode them through the Read helper. The copy test asks,
// from a file's first bytes alone, whether desktops can read it as it is. The command tests go
// through SystemParametersInfo with a real prefix, and use /bin/cp as the background program, so
// that the copied file shows that it ran, with which picture and in which mode.
TEST(WallpaperLayout, CentresOnEachMonitorAndTilesFromTheScreensCorner)
{
    const QSize screen(3200, 1200);
    // The second monitor stands to the right of the first and 120 lower, so the two reach exactly
    // to 3200 and 1200. A placement that forgot a monitor's own corner would show at once.
    const std::vector<QRect> twoMonitors{QRect(0, 0, 1280, 1024), QRect(1280, 120, 1920, 1080)};
    struct Case {
        const char* name;
        std::vector<QRect> monitors;
        QSize picture;
        bool tiled;
        // A placement is the area to draw in, the picture's corner in screen coordinates, and
        // whether it repeats.
        std::vector<WallpaperPlacement> expected;
    };
    // The corner is the monitor's corner plus half the space left over: 1280 + (1920 - 100) / 2 =
    // 2190 and 120 + (1080 - 50) / 2 = 635. For a larger picture the space is negative, (1280 -
    // 1400) / 2 = -60, and the area cuts off the rest. The monitor partly off the screen is
    // centred by its full width, 3000 + (400 - 100) / 2 = 3150, though its area is cut to 200.
    const Case cases[] = {
        {"centred on two monitors", twoMonitors, QSize(100, 50), false,
         {{QRect(0, 0, 1280, 1024), QPoint(590, 487), false}, {QRect(1280, 120, 1920, 1080), QPoint(2190, 635), false}}},
        {"tiled over both from the screen's corner", twoMonitors, QSize(100, 50), true,
         {{QRect(0, 0, 3200, 1200), QPoint(0, 0), true}}},
        {"larger than a monitor: its middle, kept inside", twoMonitors, QSize(1400, 1100), false,
         {{QRect(0, 0, 1280, 1024), QPoint(-60, -38), false}, {QRect(1280, 120, 1920, 1080), QPoint(1540, 110), false}}},
        {"no monitors known: the screen is one", {}, QSize(100, 50), false,
         {{QRect(0, 0, 3200, 1200), QPoint(1550, 575), false}}},
        {"a monitor partly off the screen is cut to it", {QRect(3000, 0, 400, 300)}, QSize(100, 50), false,
         {{QRect(3000, 0, 200, 300), QPoint(3150, 125), false}}},
        {"a monitor wholly off the screen gets nothing", {QRect(4000, 0, 400, 300)}, QSize(100, 50), false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WallpaperLayout::Place(screen, c.monitors, c.picture, c.tiled), c.expected) << c.name;
}

QImage Read(const std::string& bytes)
{
    // The buffer works on this array rather than a copy, so the array has to outlive it.
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    return host::PictureFile::Read(device);
}

std::string Saved(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::WriteOnly);
    // The result of save is not looked at; a format Qt cannot write leaves an empty string, which
    // the tests then fail on as no picture.
    image.save(&device, format);
    return data.toStdString();
}

// Four columns of red, green, blue and white over three rows, the last row all blue.
const testsupport::IndexedPicture kStripes{
    5, 3, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {1, 2, 3, 4, 4, 1, 2, 3, 4, 4, 3, 3, 3, 3, 3}};

TEST(WallpaperPicture, ReadsIndexedBitmapsPlainAndRunLengthEncoded)
{
    struct Case {
        const char* name;
        int bitCount;
        BmpCompression compression;
    };
    const Case cases[] = {
        {"4-bit", 4, BmpCompression::None},
        {"8-bit", 8, BmpCompression::None},
        {"RLE4", 4, BmpCompression::Rle4},
        {"RLE8", 8, BmpCompression::Rle8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One picture in four encodings has to decode to the same pixels. Its width of 5 fills no
        // row evenly: BMP rows are padded to four bytes, and a 4-bit row ends in half a byte.
        const QImage picture = Read(BmpBytes(kStripes, c.bitCount, c.compression));
        ASSERT_EQ(picture.size(), QSize(5, 3));
        // The mask drops the alpha byte, which the palette does not hold. At x 1, y 1 the index is
        // 1 * 5 + 1 = 6, whose value 2 is the palette's green.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, kStripes.palette[kStripes.pixels[std::size_t(y * 5 + x)]])
                    << x << "," << y;
    }
}

// A 1 x 1 1-bit OS/2 bitmap: the 12-byte core header, two three-byte colours, one padded row.
std::string Os2Bitmap()
{
    // Each piece is given its length, because a zero byte would otherwise end the string. The
    // lengths add up to 14 + 12 + 6 + 4 = 36 bytes.
    std::string bytes("BM\x24\0\0\0\0\0\0\0\x20\0\0\0", 14);
    bytes += std::string("\x0c\0\0\0\x01\0\x01\0\x01\0\x01\0", 12);
    bytes += std::string("\0\0\0\xff\0\0", 6);
    bytes += std::string("\x80\0\0\0", 4);
    return bytes;
}

TEST(WallpaperCopies, OnlyBitmapsDesktopsCannotReadAreCopied)
{
    // An image without a palette, so that Qt saves it as a 24-bit bitmap.
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    struct Case {
        const char* name;
        std::string head;
        bool readAsItIs;
    };
    const Case cases[] = {
        {"8-bit", BmpBytes(kStripes, 8), true},
        {"24-bit", Saved(png, "BMP"), true},
        {"PNG", Saved(png, "PNG"), true},
        {"4-bit", BmpBytes(kStripes, 4), false},
        {"RLE4", BmpBytes(kStripes, 4, BmpCompression::Rle4), false},
        {"RLE8", BmpBytes(kStripes, 8, BmpCompression::Rle8), false},
        {"OS/2", Os2Bitmap(), false},
        {"a bitmap cut inside its header", BmpBytes(kStripes, 8).substr(0, 20), false},
    };
    // The answer has to come from the head alone, so no more than kHeadBytes are passed; substr
    // simply gives less for a shorter file.
    for (const Case& c : cases)
        EXPECT_EQ(host::WallpaperCache::DesktopsRead(c.head.substr(0, host::PictureFile::kHeadBytes)), c.readAsItIs)
            << c.name;
    // Shows that the OS/2 bitmap is turned down for its format and not because the bytes above are
    // broken.
    EXPECT_FALSE(Read(Os2Bitmap()).isNull()) << "the OS/2 fixture is a picture";
}

TEST(WallpaperPicture, ReadsPngAndJpegAndRefusesWhatIsNoPicture)
{
    QImage source(16, 8, QImage::Format_RGB32);
    source.fill(qRgb(200, 40, 40));
    // PNG keeps colours exactly, so a pixel can be compared. JPEG does not, so its size has to do.
    EXPECT_EQ(Read(Saved(source, "PNG")).pixel(3, 3), source.pixel(3, 3));
    EXPECT_EQ(Read(Saved(source, "JPEG")).size(), source.size()) << "Qt's JPEG plugin is installed";

    const std::string bmp = BmpBytes(kStripes, 8);
    std::string hugeWidth = bmp;
    // The width stands at byte 18, after the 14-byte file header and the four-byte size of the
    // next header.
    hugeWidth.replace(18, 4, "\x7F\x7F\x7F\x7F"); // two thousand million pixels wide
    // The two headers take 14 + 40 = 54 bytes, so neither colours nor pixels are left.
    std::string noBits = bmp.substr(0, 54);
    std::string badRle = BmpBytes(kStripes, 8, BmpCompression::Rle8);
    // The last two bytes are the mark that ends the bitmap. The jump takes their place, so the
    // data also stops without an end mark.
    badRle.replace(badRle.size() - 2, 2, std::string("\0\2\xFF\xFF", 4)); // a jump far off the picture
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""}, {"text", "not a bitmap"}, {"header only", noBits}, {"huge width", hugeWidth},
        {"cut in half", bmp.substr(0, bmp.size() / 2 - 10)},
    };
    for (const auto& [name, bytes] : refused)
        EXPECT_TRUE(Read(bytes).isNull()) << name;
    // A run-length file that jumps off the picture is cut short, never read out of bounds.
    const QImage jumped = Read(badRle);
    // Either answer will do, but a picture that does come back has to keep the size its header
    // gives.
    EXPECT_TRUE(jumped.isNull() || jumped.size() == QSize(5, 3));
}

// The order of the members matters. The folder comes first because the others take their paths
// from it, DISPLAY is unset before the context creates the desktop host, and m_host refers into
// the context and so follows it.
class BackgroundCommand : public ::testing::Test {
protected:
    void SetUp() override { m_picture = m_dir.Write("prefix/drive_c/WINDOWS/SKY.BMP", BmpBytes(kStripes, 4)); }
    // Replaces the whole file. The context already exists by then, so the tests rely on the
    // command being read afresh at each use.
    void SetCommand(const std::string& command) { m_dir.Write("prefix/tessaly.ini", "[Desktop]\nCommand=" + command + "\n"); }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_display{"DISPLAY", std::nullopt};
    platform::PlatformContext m_context{m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); }};
    host::DesktopHost& m_host = static_cast<host::DesktopHost&>(m_context.Host());
    std::filesystem::path m_picture;
};

TEST_F(BackgroundCommand, SplitsItsWordsWithoutAShellAndFillsInTheFileAndTheMode)
{
    EXPECT_EQ(host::X11Wallpaper::BackgroundCommand(m_picture, false), std::nullopt) << "no tessaly.ini";
    SetCommand("");
    EXPECT_EQ(host::X11Wallpaper::BackgroundCommand(m_picture, false), std::nullopt) << "empty";
    // Double quotes keep a word together and vanish, while single quotes and $HOME mean nothing
    // here and are passed on as they stand.
    SetCommand("set-bg \"--picture=%f\" --mode %m ';' $HOME");
    using Words = std::vector<std::string>;
    // The words are split before the path is filled in, so the blank in the path does not make two
    // arguments of it.
    EXPECT_EQ(host::X11Wallpaper::BackgroundCommand("/p/a b.bmp", true),
              (Words{"set-bg", "--picture=/p/a b.bmp", "--mode", "tile", "';'", "$HOME"}));
    EXPECT_EQ(host::X11Wallpaper::BackgroundCommand("/p/%m.bmp", false),
              (Words{"set-bg", "--picture=/p/%m.bmp", "--mode", "centre", "';'", "$HOME"}))
        << "a path holding %m is not filled in again";
}

TEST_F(BackgroundCommand, IsStartedForAPictureAndAFailedStartRefusesTheWallpaper)
{
    const auto copy = m_dir.Path() / "centre.bmp";
    // The mode becomes the copy's name, so finding centre.bmp shows that the picture was passed as
    // not tiled.
    SetCommand("/bin/cp %f " + (m_dir.Path() / "%m.bmp").string());
    char sky[] = "C:\\WINDOWS\\SKY.BMP";
    ASSERT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, sky, win::SPIF_UPDATEINIFILE), win::TRUE);
    // The call returns without waiting for the program, so the copy is polled for, and by its
    // bytes, since a half-written file may exist already.
    EXPECT_TRUE(testsupport::Eventually([&] { return testsupport::ReadFile(copy) == testsupport::ReadFile(m_picture); }));

    m_dir.Write("prefix/drive_c/WINDOWS/NOTES.BMP", "not a bitmap");
    char notes[] = "C:\\WINDOWS\\NOTES.BMP";
    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, notes, win::SPIF_UPDATEINIFILE), win::FALSE)
        << "no picture: the command is not started";

    // The picture is the good one again, so the refusal can come only from the program that does
    // not exist.
    SetCommand((m_dir.Path() / "no-such-program").string() + " %f");
    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, sky, win::SPIF_UPDATEINIFILE), win::FALSE);
    EXPECT_EQ(m_host.Parameters().Wallpaper(), "C:\\WINDOWS\\SKY.BMP") << "the one before stays";
}

// A picture that is a FIFO nobody writes is no picture, refused at once: the command is not started.
TEST_F(BackgroundCommand, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const auto copy = m_dir.Path() / "centre.bmp";
    SetCommand("/bin/cp %f " + (m_dir.Path() / "%m.bmp").string());
    const testsupport::UnwrittenFifo fifo(m_dir.Path() / "prefix/drive_c/WINDOWS/PIPE.BMP");
    char pipe[] = "C:\\WINDOWS\\PIPE.BMP";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(win::SystemParametersInfo(win::SPI_SETDESKWALLPAPER, 0, pipe, win::SPIF_UPDATEINIFILE), win::FALSE);
    // Opening a FIFO to read normally blocks until somebody opens it to write, so a quick answer
    // shows that the file's kind was dealt with first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(fifo.FreedAReader()) << "the picture's read waited on the FIFO";
    // The command would have made this copy, so its absence shows that it was not started.
    EXPECT_FALSE(std::filesystem::exists(copy));
}

} // namespace
