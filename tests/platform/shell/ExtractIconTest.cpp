// ExtractIcon and the icon handles over .ICO files, NE and PE modules and pictures, all made
// byte by byte by the tests.
#include "platform/win/IconResources.h"
#include "platform/win/Shell.h"
#include "tests/platform/shell/IconFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <QImage>

#include <filesystem>

namespace {

using namespace shelltest;

// Builds icon files, modules and pictures in memory, stores them under the simulated C: drive and
// checks single pixels of what ExtractIcon returns. Most tests go through Put, which writes the
// bytes and gives the DOS path, and Extract, which turns the handle into an image copy and
// destroys the handle. Strong solid colours tell which stored image, group or folder the icon came
// from. Tests of counts and failures call win::ExtractIcon directly, since there the returned
// number is the result.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Top row blue, column 5 red, the rest `rest`; the four left columns masked out.
Bitmap Pattern(int bits, QRgb rest = kGreen, int size = 32)
{
    Bitmap b;
    b.width = b.height = size;
    b.bits = bits;
    b.palette = {kBlue, kRed, kGreen, kYellow};
    // The row test comes first, so pixel (5, 0) is blue and column 5 is red only from row 1 down.
    b.colour = [rest](int x, int y) { return y == 0 ? kBlue : x == 5 ? kRed : rest; };
    b.transparent = [](int x, int) { return x < 4; };
    return b;
}

Bitmap Solid(int size, int bits, QRgb colour)
{
    Bitmap b;
    b.width = b.height = size;
    b.bits = bits;
    b.palette = {kBlue, kRed, kGreen, kYellow};
    b.colour = [colour](int, int) { return colour; };
    return b;
}

IcoImage Entry(const Bitmap& bitmap)
{
    // Only a 4-bit image states its colour count, 16; the other depths store 0 there and are told
    // apart by the bit count.
    return {bitmap.width, bitmap.height, bitmap.bits == 4 ? 16 : 0, bitmap.bits, Dib(bitmap)};
}

class ExtractIconTest : public testsupport::SimMachine {
protected:
    // Writes the file into C:\ICONS and gives its DOS path.
    std::string Put(const std::string& name, const std::string& bytes)
    {
        m_dir.Write("prefix/drive_c/ICONS/" + name, bytes);
        return "C:\\ICONS\\" + name;
    }

    // The icon's image; a null image when ExtractIcon gives no stored icon.
    static QImage Extract(const std::string& file, win::UINT index = 0)
    {
        // A result of 0 or kNotAnIconFile has no image behind it, so both come back from Take as a
        // null QImage.
        return Take(win::ExtractIcon(0x1000, file.c_str(), index));
    }

    static QImage Take(win::HICON icon)
    {
        const QImage* image = win::IconImage(icon);
        if (!image)
            return {};
        // The copy must be made before DestroyIcon, after which the handle's image is gone;
        // QImage's shared data keeps the pixels alive for the caller.
        QImage copy = *image;
        EXPECT_EQ(win::DestroyIcon(icon), win::TRUE);
        // Checked here so that every extracted icon is held to 32 by 32, whatever size was stored.
        EXPECT_EQ(copy.size(), QSize(32, 32));
        return copy;
    }
};

TEST_F(ExtractIconTest, DecodesEveryBitDepthWithItsMask)
{
    struct Case {
        const char* label;
        Bitmap bitmap;
        bool cornerTransparent;
        QRgb rest;
    };
    Bitmap zeroAlpha = Pattern(32);
    // Clears the alpha byte, so green 0xFF00FF00 is stored as 0x0000FF00. Read as real alpha, the
    // whole icon would be invisible.
    zeroAlpha.colour = [](int x, int y) { return (y == 0 ? kBlue : x == 5 ? kRed : kGreen) & 0x00FFFFFFu; };
    Bitmap realAlpha = Pattern(32);
    // One half-transparent pixel at (7, 5) and full alpha elsewhere. The masked columns are opaque
    // in the alpha channel, so the corner shows whether alpha or mask was used.
    realAlpha.colour = [](int x, int y) { return x == 7 && y == 5 ? qRgba(0, 255, 0, 0x80) : y == 0 ? kBlue : x == 5 ? kRed : kGreen; };
    // One bit can select only the first two palette colours, blue and red, so that pattern uses
    // red instead of green for the rest.
    const Case cases[] = {
        {"1 bit", Pattern(1, kRed), true, kRed},
        {"4 bits", Pattern(4), true, kGreen},
        {"8 bits", Pattern(8), true, kGreen},
        {"16 bits", Pattern(16), true, kGreen},
        {"24 bits", Pattern(24), true, kGreen},
        {"32 bits, alpha all 0: the mask counts", zeroAlpha, true, kGreen},
        {"32 bits with alpha: the mask is ignored", realAlpha, false, kGreen},
    };
    for (const Case& c : cases) {
        const QImage icon = Extract(Put("pattern.ico", IcoFile({Entry(c.bitmap)})));
        ASSERT_FALSE(icon.isNull()) << c.label;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)) == 0, c.cornerTransparent) << c.label;
        // Column 3 is the last masked one; together with the corner it covers both edges of the
        // mask.
        EXPECT_EQ(qAlpha(icon.pixel(3, 20)) == 0, c.cornerTransparent) << c.label;
        EXPECT_EQ(icon.pixel(6, 0), kBlue) << c.label << ": the top row is stored last";
        EXPECT_EQ(icon.pixel(5, 5), kRed) << c.label;
        EXPECT_EQ(icon.pixel(6, 5), c.rest) << c.label;
        EXPECT_EQ(icon.pixel(31, 31), c.rest) << c.label;
    }
    const QImage alpha = Extract(Put("alpha.ico", IcoFile({Entry(realAlpha)})));
    // The alpha value must survive as stored, not be rounded to opaque or transparent.
    EXPECT_EQ(qAlpha(alpha.pixel(7, 5)), 0x80);
}

TEST_F(ExtractIconTest, PicksTheImageClosestTo32)
{
    struct Case {
        const char* label;
        std::vector<IcoImage> images;
        QRgb expected;
    };
    // Distance from 32 decides first: 16, 64 and 24 are 16, 32 and 8 away, so 24 wins. 16 and 48
    // are both 16 away, and the larger is taken. At equal size 8 bits beat 4. The first pair
    // appears in both orders to show that position in the file does not matter.
    const Case cases[] = {
        {"16 then 32", {Entry(Solid(16, 8, kRed)), Entry(Solid(32, 8, kGreen))}, kGreen},
        {"32 then 16", {Entry(Solid(32, 8, kGreen)), Entry(Solid(16, 8, kRed))}, kGreen},
        {"16, 64 and 24: the nearest", {Entry(Solid(16, 8, kRed)), Entry(Solid(64, 8, kGreen)), Entry(Solid(24, 8, kBlue))}, kBlue},
        {"16 or 48: the larger", {Entry(Solid(16, 8, kRed)), Entry(Solid(48, 8, kGreen))}, kGreen},
        {"two 32s: the more colours", {Entry(Solid(32, 4, kRed)), Entry(Solid(32, 8, kGreen))}, kGreen},
    };
    for (const Case& c : cases) {
        const QImage icon = Extract(Put("choice.ico", IcoFile(c.images)));
        ASSERT_FALSE(icon.isNull()) << c.label;
        EXPECT_EQ(icon.pixel(16, 16), c.expected) << c.label;
    }
}

TEST_F(ExtractIconTest, DoublesA16PixelIconPixelByPixel)
{
    const QImage icon = Extract(Put("small.ico", IcoFile({Entry(Pattern(8, kGreen, 16))})));
    ASSERT_FALSE(icon.isNull());
    // Each target pixel comes from the source pixel at half its coordinates: column 7 from 3
    // (masked), 8 from 4 (green), 10 and 11 from 5 (red), row 1 from 0 (blue) and row 2 from 1.
    // Blending between neighbours would break these exact colours.
    EXPECT_EQ(qAlpha(icon.pixel(7, 10)), 0) << "source column 3 is masked";
    EXPECT_EQ(icon.pixel(8, 10), kGreen);
    EXPECT_EQ(icon.pixel(10, 10), kRed) << "source column 5";
    EXPECT_EQ(icon.pixel(11, 10), kRed);
    EXPECT_EQ(icon.pixel(12, 1), kBlue) << "source row 0";
    EXPECT_EQ(icon.pixel(12, 2), kGreen);
}

TEST_F(ExtractIconTest, ReadsAPngCompressedEntry)
{
    // Left half opaque red, right half transparent. Going from 256 to 32 divides by 8, so the edge
    // lands at column 16; columns 4 and 28 are checked well away from it, where smoothing cannot
    // change them.
    QImage png = Filled(256, 256, qRgba(0, 0, 0, 0));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x)
            png.setPixel(x, y, kRed);
    const QImage icon = Extract(Put("png.ico", IcoFile({{256, 256, 0, 32, Png(png)}})));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixel(4, 16), kRed);
    EXPECT_EQ(qAlpha(icon.pixel(28, 16)), 0);
}

TEST_F(ExtractIconTest, AnIconFileHoldsOneIcon)
{
    const std::string file = Put("one.ico", IcoFile({Entry(Solid(16, 8, kRed)), Entry(Solid(32, 8, kGreen))}));
    // The two entries are sizes of the same icon, so the count is 1 and index 1 is already past
    // the end.
    EXPECT_EQ(win::ExtractIcon(0, file.c_str(), win::kIconCount), 1u);
    EXPECT_EQ(win::ExtractIcon(0, file.c_str(), 1), 0u);
}

TEST_F(ExtractIconTest, DamagedIconFilesGiveNoIconAndOtherFilesOne)
{
    const std::string good = IcoFile({Entry(Pattern(8))});
    std::string offsetOutside = good;
    // The image offset of the first entry: 6 bytes of file header plus 12 bytes into the entry.
    // 0x10000 lies past the end of this small file.
    PutU32(offsetOutside, 18, 0x10000);
    // Keeps just the 6-byte header, then sets its entry count at byte 4 to 0.
    std::string noEntries = good.substr(0, 6);
    PutU16(noEntries, 4, 0);
    struct Case {
        const char* label;
        std::string bytes;
        win::HICON expected;
    };
    // A file that starts as an icon file but cannot be read gives 0; one that never looked like an
    // icon file gives kNotAnIconFile. The 14-byte cut keeps the 6-byte header and half of the
    // 16-byte entry.
    const Case cases[] = {
        {"directory cut short", good.substr(0, 14), 0},
        {"image cut in half", good.substr(0, good.size() / 2), 0},
        {"image beyond the end", offsetOutside, 0},
        {"no entries", noEntries, 0},
        {"text", "[windows]\r\nload=\r\n\x1A", win::kNotAnIconFile},
        {"garbage", std::string("\x01\x02\x03\xFF\xFE garbage", 13), win::kNotAnIconFile},
        {"empty file", "", win::kNotAnIconFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win::ExtractIcon(0, Put("damaged.ico", c.bytes).c_str(), 0), c.expected) << c.label;
    EXPECT_EQ(win::ExtractIcon(0, "C:\\ICONS\\MISSING.ICO", 0), 0u);
    EXPECT_EQ(win::ExtractIcon(0, "", 0), 0u);
}

TEST_F(ExtractIconTest, AnImageWithoutMaskIsOpaque)
{
    Bitmap bitmap = Pattern(8);
    bitmap.withMask = false;
    const QImage icon = Extract(Put("nomask.ico", IcoFile({Entry(bitmap)})));
    ASSERT_FALSE(icon.isNull());
    // Column 0 is one that Pattern's mask would have hidden.
    EXPECT_EQ(icon.pixel(0, 5), kGreen);
}

std::vector<Resource> ModuleResources()
{
    // Two groups: MAINICON offers icon 2 (16 pixels, red) and icon 1 (32 pixels, the pattern), and
    // group 7 holds icon 3 (yellow). MAINICON lists its smaller image first, so taking the first
    // entry would show red. The group id 0 goes with a name in place of a number.
    return {
        {win::RT_ICON, 1, "", Dib(Pattern(8))},
        {win::RT_ICON, 2, "", Dib(Solid(16, 4, kRed))},
        {win::RT_ICON, 3, "", Dib(Solid(32, 4, kYellow))},
        {win::RT_GROUP_ICON, 0, "MAINICON", IconGroup({{16, 16, 4, 2}, {32, 32, 8, 1}})},
        {win::RT_GROUP_ICON, 7, "", IconGroup({{32, 32, 4, 3}})},
    };
}

TEST_F(ExtractIconTest, CountsAndReadsTheGroupsOfNeAndPeModules)
{
    struct Case {
        const char* label;
        std::string bytes;
    };
    // An NE resource table counts offsets in units of 1 << shift, so shifts 4 and 9 mean 16 and
    // 512 bytes. PE32 and PE32+ place the data directories at different offsets in the optional
    // header.
    const Case cases[] = {
        {"NE, shift 4", NeModule(ModuleResources(), 4)},
        {"NE, shift 9", NeModule(ModuleResources(), 9)},
        {"PE32", PeModule(ModuleResources(), false)},
        {"PE32+", PeModule(ModuleResources(), true)},
    };
    for (const Case& c : cases) {
        const std::string file = Put("MODULE.EXE", c.bytes);
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), win::kIconCount), 2u) << c.label;
        const QImage first = Extract(file, 0);
        ASSERT_FALSE(first.isNull()) << c.label;
        EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0) << c.label;
        EXPECT_EQ(first.pixel(6, 0), kBlue) << c.label;
        EXPECT_EQ(first.pixel(6, 5), kGreen) << c.label << ": the 32-pixel image of the group";
        const QImage second = Extract(file, 1);
        ASSERT_FALSE(second.isNull()) << c.label;
        EXPECT_EQ(second.pixel(16, 16), kYellow) << c.label;
        // Two groups make indexes 0 and 1 valid; the three single images do not count as icons.
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), 2), 0u) << c.label;
    }
}

TEST_F(ExtractIconTest, AGroupFallsBackWhenItsBestImageIsMissing)
{
    // The group's best entry names icon 99, which the module lacks. The 16-pixel icon 2 must then
    // be used, enlarged to 32, rather than the group being given up.
    const std::vector<Resource> resources{
        {win::RT_GROUP_ICON, 1, "", IconGroup({{32, 32, 8, 99}, {16, 16, 4, 2}})},
        {win::RT_ICON, 2, "", Dib(Solid(16, 4, kRed))},
    };
    for (const std::string& bytes : {NeModule(resources, 4), PeModule(resources, false)}) {
        const QImage icon = Extract(Put("FALLBACK.DLL", bytes));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixel(16, 16), kRed);
    }
}

TEST_F(ExtractIconTest, DamagedModulesAreProgramsWithoutIcons)
{
    const std::string ne = NeModule(ModuleResources(), 4);
    const std::string pe = PeModule(ModuleResources(), false);
    std::string newHeaderOutside = ne;
    // 0x3C in the DOS header holds the offset of the NE or PE header.
    PutU32(newHeaderOutside, 0x3C, 0x7FFFFFF0);
    std::string tableOutside = ne;
    // The NE header starts at 0x40, and its field at 0x24 gives the offset of the resource table.
    PutU16(tableOutside, 0x40 + 0x24, 0xFFF0);
    std::string hugeShift = ne;
    // The resource table starts at 0x80 with its alignment shift. A shift of 40 is wider than a
    // 32-bit value, so it has to be rejected before it is applied.
    PutU16(hugeShift, 0x80, 40);
    std::string rvaInNoSection = pe;
    // From the PE header at 0x80: 24 bytes of signature and file header, 96 bytes of PE32 optional
    // header, then two directory entries of 8 bytes, which leads to the resource directory's
    // address.
    PutU32(rvaInNoSection, 0x80 + 24 + 96 + 16, 0x9000);
    struct Case {
        const char* label;
        std::string bytes;
    };
    // The DOS program is a bare 64-byte header whose new-header offset is 0. The ELF literal is
    // split because E is a hex digit and would otherwise join the \x7F escape.
    std::vector<Case> cases{
        {"DOS program", std::string("MZ") + std::string(62, '\0')},
        {"new header beyond the end", newHeaderOutside},
        {"resource table beyond the end", tableOutside},
        {"alignment shift of 40", hugeShift},
        {"resources in no section", rvaInNoSection},
        {"ELF program", "\x7F" "ELF\x02\x01\x01"},
        {"script", "#!/bin/sh\necho\n"},
    };
    // 0x40 ends before the PE header, 0x90 inside its file header and 0x100 inside the optional
    // header; the later cuts fall further into the file.
    for (std::size_t cut : {0x40u, 0x90u, 0x100u, 0x300u, 0x410u})
        cases.push_back({"PE cut short", pe.substr(0, cut)});
    // 0x70 ends inside the NE header, which runs from 0x40 to 0x80; the other two end after the
    // resource table has begun.
    for (std::size_t cut : {0x70u, 0xA0u, 0xC0u})
        cases.push_back({"NE cut short", ne.substr(0, cut)});
    for (const Case& c : cases) {
        const std::string file = Put("DAMAGED.EXE", c.bytes);
        // Programs and scripts give 0 where plain text gives kNotAnIconFile, and asking for the
        // count gives 0 as well.
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), 0), 0u) << c.label;
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), win::kIconCount), 0u) << c.label;
    }
}

TEST_F(ExtractIconTest, ReadsPngXpmAndSvgPicturesAsOneIcon)
{
    QImage halves = Filled(64, 64, qRgba(0, 0, 0, 0));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            halves.setPixel(x, y, kRed);
    // A 4 by 4 picture whose upper right corner is transparent. Each source pixel covers 8 by 8 of
    // the icon, so (0, 0) comes from a red pixel and (31, 0) from a transparent one.
    const std::string xpm =
        "/* XPM */\nstatic const char* icon[] = {\n\"4 4 2 1\",\n\". c #FF0000\",\n\"# c None\",\n"
        "\"..##\",\n\"..##\",\n\"....\",\n\"....\"};\n";
    // The red square is drawn over the green one and covers the upper left quarter, so (4, 4) is
    // red and (28, 28) green at icon size.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
        "<rect width=\"64\" height=\"64\" fill=\"#00ff00\"/><rect width=\"32\" height=\"32\" fill=\"#ff0000\"/></svg>";
    struct Case {
        const char* name;
        std::string bytes;
        QPoint red;
        QPoint other;
        QRgb otherColour;
    };
    // An otherColour of 0 stands for a fully transparent pixel with no colour left in it.
    const Case cases[] = {
        {"app.png", Png(halves), {4, 16}, {28, 16}, 0},
        {"app.xpm", xpm, {0, 0}, {31, 0}, 0},
        {"app.svg", svg, {4, 4}, {28, 28}, kGreen},
    };
    for (const Case& c : cases) {
        const std::string file = Put(c.name, c.bytes);
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), win::kIconCount), 1u) << c.name;
        EXPECT_EQ(win::ExtractIcon(0, file.c_str(), 1), 0u) << c.name;
        const QImage icon = Extract(file);
        ASSERT_FALSE(icon.isNull()) << c.name;
        EXPECT_EQ(icon.pixel(c.red), kRed) << c.name;
        EXPECT_EQ(icon.pixel(c.other), c.otherColour) << c.name;
    }
}

TEST_F(ExtractIconTest, BuiltinsInTheWindowsDirectoryHaveTheirOwnIcon)
{
    const QImage builtin = Extract("C:\\WINDOWS\\NOTEPAD.EXE");
    ASSERT_FALSE(builtin.isNull()) << "the prefix's stand-in file has no icons: the built-in's icon";
    EXPECT_GT(qAlpha(builtin.pixel(16, 16)), 0);
    // The bare lower-case name must lead to the same built-in; QImage compares the pixels, not the
    // handles.
    EXPECT_EQ(Extract("notepad.exe"), builtin);
    EXPECT_EQ(win::ExtractIcon(0, "C:\\WINDOWS\\WINHELP.EXE", win::kIconCount), 1u);
    EXPECT_EQ(win::ExtractIcon(0, "C:\\WINDOWS\\NOTEPAD.EXE", 1), 0u);
    EXPECT_EQ(win::ExtractIcon(0, "C:\\OTHER\\NOTEPAD.EXE", 0), 0u) << "only the Windows directory's";

    m_dir.Write("prefix/drive_c/WINDOWS/NOTEPAD.EXE", "stand-in\n");
    EXPECT_EQ(Extract("C:\\WINDOWS\\NOTEPAD.EXE"), builtin) << "a stand-in file without icons";
    m_dir.Write("prefix/drive_c/WINDOWS/NOTEPAD.EXE", NeModule(ModuleResources(), 4));
    // The built-in has no icon at index 1, so yellow can come only from the second group of the
    // module just written.
    EXPECT_EQ(Extract("C:\\WINDOWS\\NOTEPAD.EXE", 1).pixel(16, 16), kYellow) << "a real module's own icons";
}

// A 16-bit module with ten icons, as PROGMAN.EXE holds them: icon 9 solid `ninth`, the rest white.
std::string TenIconModule(QRgb ninth)
{
    std::vector<Resource> resources;
    for (std::uint16_t n = 0; n < 10; ++n) {
        // Ids start at 1, because these resources have no name and 0 goes with a named one. Index
        // 9 therefore reads group 10, which points to image 10.
        const std::uint16_t id = std::uint16_t(n + 1);
        Bitmap solid = Solid(32, 4, n == 9 ? ninth : kWhite);
        // Solid's palette has no white, so it is added for the nine icons that use it. An
        // off-by-one index then shows up as white.
        solid.palette.push_back(kWhite);
        resources.push_back({win::RT_ICON, id, "", Dib(solid)});
        resources.push_back({win::RT_GROUP_ICON, id, "", IconGroup({{32, 32, 4, id}})});
    }
    return NeModule(resources, 4);
}

TEST_F(ExtractIconTest, AnIconPathWithoutAFolderIsSearchedAsOpenFileSearches)
{
    // Each folder of the search holds its own PROGMAN.EXE, told apart by the colour of icon 9.
    struct Place {
        std::filesystem::path folder;
        QRgb colour;
    };
    const Place current{m_dir.Path() / "prefix/drive_c/WORK", kRed};
    const Place windows{WindowsDir(), kGreen};
    const Place system{WindowsDir() / "SYSTEM", kBlue};
    // Lies beside the prefix, outside drive_c, so the search has to turn a host folder into a DOS
    // path to use it.
    const Place path{m_dir.Path() / "bin", kYellow};
    std::filesystem::create_directories(current.folder);
    // Puts the working folder back even when an ASSERT leaves the test early. It must be made
    // before the change below, since it records the folder at construction.
    struct BackToStart {
        std::filesystem::path cwd = std::filesystem::current_path();
        ~BackToStart() { std::filesystem::current_path(cwd); }
    } back;
    std::filesystem::current_path(current.folder);
    // Replaces the whole PATH, so a host folder cannot supply the file; the missing first folder
    // must simply be passed over.
    const testsupport::ScopedEnv hostPath("PATH", "/nonexistent:" + path.folder.string());

    struct Case {
        const char* label;
        std::vector<const Place*> holding;
        std::optional<QRgb> found;
    };
    // Each case takes away the folder that won before, so the next in the search order has to
    // answer.
    const Case cases[] = {
        {"the current folder before the Windows directory", {&current, &windows, &system, &path}, kRed},
        {"the Windows directory before the system directory", {&windows, &system, &path}, kGreen},
        {"the system directory before PATH", {&system, &path}, kBlue},
        {"a folder of PATH, in its DOS form", {&path}, kYellow},
        {"found nowhere", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears what the previous case wrote; removing a file that is not there is no error.
        for (const Place* place : {&current, &windows, &system, &path})
            std::filesystem::remove(place->folder / "PROGMAN.EXE");
        // TempDir takes paths relative to its own folder, hence the conversion.
        for (const Place* place : c.holding)
            m_dir.Write(std::filesystem::relative(place->folder / "PROGMAN.EXE", m_dir.Path()),
                        TenIconModule(place->colour));
        const QImage icon = Extract("PROGMAN.EXE", 9);
        if (c.found) {
            ASSERT_FALSE(icon.isNull()) << c.label;
            EXPECT_EQ(icon.pixel(16, 16), *c.found) << c.label;
            // The file on disk has an upper-case name, so this also checks that the search ignores
            // case.
            EXPECT_EQ(win::ExtractIcon(0, "progman.exe", win::kIconCount), 10u) << c.label << ", named in lower case";
        } else {
            EXPECT_TRUE(icon.isNull()) << c.label;
            EXPECT_EQ(win::ExtractIcon(0, "PROGMAN.EXE", win::kIconCount), 0u) << c.label;
        }
    }
}

TEST_F(ExtractIconTest, IconHandlesLiveUntilDestroyed)
{
    const std::string ico = Put("load.ico", IcoFile({Entry(Solid(16, 8, kRed)), Entry(Solid(32, 8, kGreen))}));
    const win::HICON icon = win::LoadIconFromFile(ico.c_str());
    // Above kNotAnIconFile means a real handle, neither of the two failure results.
    ASSERT_GT(icon, win::kNotAnIconFile);
    ASSERT_NE(win::IconImage(icon), nullptr);
    EXPECT_EQ(win::IconImage(icon)->pixel(16, 16), kGreen);
    const win::HICON other = win::ExtractIcon(0, ico.c_str(), 0);
    // The same file loaded again while the first handle is alive gets a handle of its own, so
    // destroying one cannot take the other's image.
    EXPECT_NE(other, icon);
    EXPECT_EQ(win::DestroyIcon(icon), win::TRUE);
    EXPECT_EQ(win::IconImage(icon), nullptr);
    // A second destroy is reported as a failure and has no other effect.
    EXPECT_EQ(win::DestroyIcon(icon), win::FALSE);
    EXPECT_NE(win::IconImage(other), nullptr) << "other handles stay";
    EXPECT_EQ(win::DestroyIcon(other), win::TRUE);

    EXPECT_EQ(win::IconImage(0), nullptr);
    EXPECT_EQ(win::IconImage(win::kNotAnIconFile), nullptr);
    // LoadIconFromFile reads icon files only: the module gives 0 here although ExtractIcon finds
    // two icons in the same bytes.
    EXPECT_EQ(win::LoadIconFromFile(Put("MODULE.EXE", NeModule(ModuleResources(), 4)).c_str()), 0u);
    EXPECT_EQ(win::LoadIconFromFile("C:\\ICONS\\MISSING.ICO"), 0u);
}

} // namespace
