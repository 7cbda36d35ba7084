#pragma once
// What the dialog's pages set up when they become active: the left notebook's page, the shared
// file pane's mask, captions, directory and interval, and each page's help topic.
#include "core/WindowSettings.h"

#include <array>
#include <cstdint>
#include <string>

// The pages of DestNbk in tab order.
enum class DestPage { Launcher, SystemSounds, Wallpaper, ScreenSavers, GeneralSetup };
// The pages of SourceNbk: the group outline, the file pane, the banner with the clock controls.
enum class SourcePage { Page1, Page2, Page3 };

struct PageSetup {
    DestPage page;
    const char* caption;
    SourcePage source;
    int helpContext;
    // The rest is for the pages that use the file pane; the members are null on the others.
    const char* fileMask = nullptr;
    const char* fileListCaption = nullptr;
    std::string WindowSettings::*directory = nullptr;
    std::int16_t WindowSettings::*timer = nullptr;
    const char* spinLine1 = nullptr;
    const char* spinLine2 = nullptr;
    bool showsDescriptions = false;

    bool UsesFilePane() const { return directory != nullptr; }
};

inline constexpr int kPageCount = 5;

const std::array<PageSetup, kPageCount>& PageTable();
const PageSetup& SetupOf(DestPage page);
// The page at a tab index; General Setup for an index out of range.
DestPage PageAt(int tabIndex);

// TimerSpin accepts up to 99999999, the intervals are 16-bit settings: larger values are clamped.
inline constexpr int kTimerSpinMax = 99999999;
inline constexpr int kMaxInterval = 32767;
std::int16_t IntervalFromSpin(int value);
