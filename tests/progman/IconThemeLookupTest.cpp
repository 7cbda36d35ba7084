/*
 * Lays out icon themes, pixmaps folders and desktop settings in the fixture's temporary folders
 * and checks which file IconThemeLookup picks. Find is asked by icon name, file name or absolute
 * path, and the answer is compared with the path WriteFile returned for the file that should win.
 * Most icons have rivals in a worse size, format or theme, so a wrong order of search shows up as
 * a wrong path. The last test covers where the name of the current theme comes from.
 */
#include "progman/IconThemeLookup.h"
#include "tests/progman/XdgFixture.h"

#include <gtest/gtest.h>

namespace {

using progman::IconThemeLookup;
using progman::XdgBaseDirs;

class IconThemeLookupTest : public progmantest::XdgFixture {};

TEST_F(IconThemeLookupTest, FindsTheBestFileThroughTheThemeChain)
{
    // TestTheme (data dir 1) inherits Base (data dir 2); hicolor comes last, without an index.
    WriteFile(DataDir(1) / "icons/TestTheme/index.theme",
              "[Icon Theme]\nName=Test\nInherits=Base,hicolor\n"
              "Directories=16x16/apps,32x32/apps,48x48/apps,64x64/apps,scalable/apps,32x32@2/apps\n\n"
              "[16x16/apps]\nSize=16\n\n[32x32/apps]\nSize=32\n\n[48x48/apps]\nSize=48\nType=Fixed\n\n"
              "[64x64/apps]\nSize=64\n\n[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n\n"
              "[32x32@2/apps]\nSize=32\nScale=2\n");
    // Base names TestTheme as its parent, which makes a loop: TestTheme, Base, TestTheme. The
    // search has to notice themes it has already visited, or a missing icon would never come to an
    // end.
    WriteFile(DataDir(2) / "icons/Base/index.theme",
              "[Icon Theme]\nName=Base\nInherits=TestTheme\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\n");
    const auto theme = DataDir(1) / "icons/TestTheme";
    const auto alpha = WriteFile(theme / "48x48/apps/alpha.png");
    WriteFile(DataDir(1) / "icons/hicolor/32x32/apps/alpha.png");
    const auto beta = WriteFile(theme / "32x32/apps/beta.svg");
    WriteFile(theme / "48x48/apps/beta.png");
    const auto gamma = WriteFile(theme / "scalable/apps/gamma.svg");
    const auto delta = WriteFile(DataDir(2) / "icons/Base/32x32/apps/delta.xpm");
    // With no index to list its folders, hicolor must be searched by the usual folder names, such
    // as 48x48/apps.
    const auto eps = WriteFile(DataDir(2) / "icons/hicolor/48x48/apps/eps.png");
    // The same theme in a later data folder adds to it; in ~/.icons it comes first.
    const auto split = WriteFile(DataDir(2) / "icons/TestTheme/32x32/apps/split.png");
    // The same name also exists in the data folder's copy of the theme, at the same size, so just
    // the order of the base folders decides.
    const auto mine = WriteFile(Home() / ".icons/TestTheme/48x48/apps/mine.png");
    WriteFile(theme / "48x48/apps/mine.png");
    const auto both = WriteFile(theme / "32x32/apps/both.png");
    WriteFile(theme / "32x32/apps/both.svg");
    const auto zeta = WriteFile(DataDir(2) / "pixmaps/zeta.png");
    const auto omega = WriteFile(DataDir(1) / "pixmaps/omega.xpm");
    const auto absolute = WriteFile(Root() / "elsewhere/abs icon.png");
    WriteFile(theme / "16x16/apps/tiny.png");
    WriteFile(theme / "64x64/apps/big.png");
    WriteFile(theme / "32x32@2/apps/double.png");
    // A folder with the name of an icon file, in a place the index lists: testing that the path
    // exists is not enough, it has to be a file.
    std::filesystem::create_directories(theme / "32x32/apps/folder.png");

    IconThemeLookup lookup(XdgBaseDirs::FromEnvironment(), "TestTheme");
    // The expected path, or nothing, for each request. Names with a slash that are not absolute
    // are refused, even where joining them to a theme folder would reach a real file.
    const std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> cases = {
        {"alpha", alpha},          // the theme before hicolor, even at a worse size
        {"beta", beta},            // 32 before 48, whatever the format
        {"gamma", gamma},          // scalable when no fixed size has it
        {"delta", delta},          // an inherited theme
        {"eps", eps},              // hicolor
        {"split", split},
        {"mine", mine},
        {"both", both},            // png before svg
        {"zeta.png", zeta},        // a file name: the pixmaps folders
        {"zeta", zeta},
        {"omega", omega},
        {absolute.string(), absolute},
        {(Root() / "elsewhere/missing.png").string(), std::nullopt},
        {"tiny", std::nullopt},    // only sizes 32, 48 and scalable
        {"big", std::nullopt},
        {"double", std::nullopt},  // not at scale 1
        {"folder", std::nullopt},  // a folder is no icon
        {"", std::nullopt},
        {"../TestTheme/48x48/apps/alpha", std::nullopt},
        {"apps/alpha", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& [icon, expected] : cases) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(lookup.Find(icon), expected);
    }
}

TEST_F(IconThemeLookupTest, WithoutAThemeLooksInHicolor)
{
    const auto eps = WriteFile(DataDir(2) / "icons/hicolor/scalable/apps/eps.svg");
    IconThemeLookup lookup(XdgBaseDirs::FromEnvironment(), "");
    EXPECT_EQ(lookup.Find("eps"), eps);
    // A theme that is not installed behaves like no theme: the search goes on to hicolor.
    IconThemeLookup unknown(XdgBaseDirs::FromEnvironment(), "NoSuchTheme");
    EXPECT_EQ(unknown.Find("eps"), eps);
}

TEST_F(IconThemeLookupTest, CurrentThemeFromTheDesktopSettings)
{
    // The folders are taken once, before the settings files exist. Each file written below
    // outranks the one before it, so the calls also show that the settings are read anew every
    // time.
    const auto dirs = XdgBaseDirs::FromEnvironment();
    EXPECT_EQ(IconThemeLookup::CurrentThemeName(dirs), "");
    WriteFile(ConfigHome() / "kdeglobals", "[General]\nName=x\n\n[Icons]\nTheme=breeze-dark\n");
    EXPECT_EQ(IconThemeLookup::CurrentThemeName(dirs), "breeze-dark");
    // The spaces around the equals sign are not part of the value.
    WriteFile(Root() / "etc-xdg/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name = SystemWide\n");
    EXPECT_EQ(IconThemeLookup::CurrentThemeName(dirs), "SystemWide");
    // The user's file wins over the system-wide one. The key gtk-theme-name comes first in it and
    // must not be mistaken for the icon theme.
    WriteFile(ConfigHome() / "gtk-3.0/settings.ini", "[Settings]\ngtk-theme-name=Adwaita\ngtk-icon-theme-name=Mine\n");
    EXPECT_EQ(IconThemeLookup::CurrentThemeName(dirs), "Mine");
}

} // namespace
