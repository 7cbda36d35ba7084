#include "launcher/ButtonGlyph.h"

#include "tests/support/SimMachine.h"

#include <QImage>

namespace {

constexpr win::COLORREF kButtonFace = 0x00C0C0C0;

class ButtonGlyphTest : public testsupport::SimMachine {
protected:
    // A 32 x 32 icon file of one colour, with its top corners optionally white.
    void WriteIcon(const std::string& name, QColor color, bool whiteTopCorners, const char* format = "ICO")
    {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(color);
        if (whiteTopCorners) {
            icon.setPixelColor(0, 0, Qt::white);
            icon.setPixelColor(31, 0, Qt::white);
        }
        ASSERT_TRUE(icon.save(QString::fromStdString((WindowsDir() / name).string()), format));
    }
};

TEST_F(ButtonGlyphTest, IconOnABevelledSquareStretchedToSize)
{
    WriteIcon("RED.ico", Qt::red, false);
    // A lower-case ".ico" is still loaded as an icon file, and its index is not used.
    const auto glyph = MakeButtonGlyph(0, "C:\\WINDOWS\\RED.ico", 7, 35, kButtonFace);
    ASSERT_TRUE(glyph);
    ASSERT_EQ(glyph->size(), QSize(35, 35));
    EXPECT_EQ(glyph->pixelColor(17, 17), QColor(Qt::red));
    EXPECT_EQ(glyph->pixelColor(0, 10), QColor(Qt::white)) << "light left edge";
    EXPECT_EQ(glyph->pixelColor(10, 0), QColor(Qt::white)) << "light top edge";
    EXPECT_EQ(glyph->pixelColor(34, 10), QColor(128, 128, 128)) << "shadow right edge";
    EXPECT_EQ(glyph->pixelColor(10, 34), QColor(128, 128, 128)) << "shadow bottom edge";
    EXPECT_EQ(glyph->pixelColor(34, 0), QColor(Qt::white)) << "top-right corner ends light";
    EXPECT_EQ(glyph->pixelColor(34, 34), QColor(128, 128, 128));
    EXPECT_EQ(glyph->pixelColor(0, 34), QColor(74, 255, 0)) << "the transparent-colour marker";
}

TEST_F(ButtonGlyphTest, WhiteTopCornersGiveTheGreyTextEdge)
{
    WriteIcon("CORNERS.ICO", Qt::blue, true);
    const auto glyph = MakeButtonGlyph(0, "C:\\WINDOWS\\CORNERS.ICO", 0, 35, kButtonFace);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->pixelColor(0, 10), QColor(128, 128, 128)) << "COLOR_GRAYTEXT";
    EXPECT_EQ(glyph->pixelColor(10, 0), QColor(128, 128, 128));

    // Grey text follows the user's colour scheme in WIN.INI.
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", "[colors]\r\nGrayText=10 20 30\r\n");
    const auto schemed = MakeButtonGlyph(0, "C:\\WINDOWS\\CORNERS.ICO", 0, 35, kButtonFace);
    ASSERT_TRUE(schemed);
    EXPECT_EQ(schemed->pixelColor(0, 10), QColor(10, 20, 30));
}

TEST_F(ButtonGlyphTest, FilesWithoutAnIcon)
{
    EXPECT_FALSE(MakeButtonGlyph(0, "C:\\WINDOWS\\GONE.ICO", 0, 35, kButtonFace));
    EXPECT_FALSE(MakeButtonGlyph(0, "C:\\WINDOWS\\GONE.EXE", 0, 35, kButtonFace));
    // A file that is no program and no icon answers 1, which draws nothing: the bevel alone.
    m_dir.Write("prefix/drive_c/WINDOWS/README.TXT", "plain text");
    const auto plain = MakeButtonGlyph(0, "C:\\WINDOWS\\README.TXT", 0, 35, kButtonFace);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelColor(17, 17), QColor(192, 192, 192));
}

} // namespace
