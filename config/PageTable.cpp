/*
 * Holds the fixed table that drives page changes and turns raw control values into valid ones: a
 * tab index into a page, a spin value into a 16-bit interval.
 */
#include "config/PageTable.h"

#include "core/HelpContexts.h"

#include <algorithm>

namespace {

// SetupOf indexes by the enum's value, so the rows must stand in DestPage order. Rows without file
// pane fields keep a null directory, which UsesFilePane tests.
const std::array<PageSetup, kPageCount> kPages{{
    {DestPage::Launcher, "Launcher", SourcePage::Page1, kHelpLauncherPage},
    {DestPage::SystemSounds, "System Sounds", SourcePage::Page2, kHelpSystemSoundsPage, "*.wav", "Select Wave File",
     &WindowSettings::WaveDir, &WindowSettings::SndTimer, "Seconds between", "wave change:", false},
    {DestPage::Wallpaper, "Wallpaper", SourcePage::Page2, kHelpWallpaperPage, "*.bmp", "Select BMP File",
     &WindowSettings::BMPDir, &WindowSettings::BMPTimer, "Minutes between", "wallpaper change:", false},
    {DestPage::ScreenSavers, "Screen Savers", SourcePage::Page2, kHelpScreenSaversPage, "*.scr", "Screen Savers",
     &WindowSettings::SSDir, &WindowSettings::SSTimer, "Screen Saver", "Delay (Minutes):", true},
    {DestPage::GeneralSetup, "General Setup", SourcePage::Page3, kHelpGeneralSetupPage},
}};

} // namespace

const std::array<PageSetup, kPageCount>& PageTable() { return kPages; }

const PageSetup& SetupOf(DestPage page) { return kPages[std::size_t(page)]; }

DestPage PageAt(int tabIndex)
{
    return tabIndex >= 0 && tabIndex < kPageCount ? DestPage(tabIndex) : DestPage::GeneralSetup;
}

// Clamped before narrowing: 40000 becomes 32767 instead of wrapping negative, and 0 becomes 1.
std::int16_t IntervalFromSpin(int value) { return std::int16_t(std::clamp(value, 1, kMaxInterval)); }
