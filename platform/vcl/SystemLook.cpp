/*
 * Builds the application's palettes and fonts and installs them. The palette builders share a
 * ColorReads cache that lives for one call, so a later call sees changed colours while a single
 * call reads none twice. Style and fonts are applied apart from the colours, and the colours can
 * be applied again on their own.
 */
#include "platform/vcl/SystemLook.h"

#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/Win31Style.h"
#include "platform/types/WinTypes.h"

#include <QApplication>

#include <array>
#include <optional>
#include <utility>

namespace vcl {

namespace {

// WIN.INI [colors] as read so far while one set of palettes is made: every read is a profile
// look-up of its own, so each colour is read at most once.
using ColorReads = std::array<std::optional<QColor>, win::COLOR_COUNT>;

// The index goes straight into the array, so it must be from 0 up to but not including
// COLOR_COUNT.
QColor Read(ColorReads& reads, int index)
{
    std::optional<QColor>& color = reads[std::size_t(index)];
    if (!color)
        color = SystemColor(index);
    return *color;
}

QPalette PaletteOf(ColorReads& reads)
{
    // Several roles share a colour: Window and Button both take the button face, which the cache
    // then reads once.
    constexpr std::pair<QPalette::ColorRole, int> kRoles[] = {
        {QPalette::Window, win::COLOR_BTNFACE},         {QPalette::WindowText, win::COLOR_WINDOWTEXT},
        {QPalette::Button, win::COLOR_BTNFACE},         {QPalette::ButtonText, win::COLOR_BTNTEXT},
        {QPalette::Base, win::COLOR_WINDOW},            {QPalette::AlternateBase, win::COLOR_WINDOW},
        {QPalette::Text, win::COLOR_WINDOWTEXT},        {QPalette::Highlight, win::COLOR_HIGHLIGHT},
        {QPalette::HighlightedText, win::COLOR_HIGHLIGHTTEXT},
        {QPalette::Light, win::COLOR_BTNHIGHLIGHT},     {QPalette::Midlight, win::COLOR_SCROLLBAR},
        {QPalette::Dark, win::COLOR_BTNSHADOW},         {QPalette::Mid, win::COLOR_BTNSHADOW},
        {QPalette::Shadow, win::COLOR_WINDOWFRAME},     {QPalette::PlaceholderText, win::COLOR_GRAYTEXT},
    };
    QPalette palette;
    // Without a group, setColor() fills the active, inactive and disabled groups alike, so the
    // grey for disabled text has to be set after this loop.
    for (const auto& [role, index] : kRoles)
        palette.setColor(role, Read(reads, index));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, Read(reads, win::COLOR_GRAYTEXT));
    return palette;
}

// Starts from the system palette and replaces the backgrounds in all groups, so roles not named
// here, such as the highlight, match the rest of the program.
QPalette MenuPaletteOf(ColorReads& reads)
{
    QPalette palette = PaletteOf(reads);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, Read(reads, win::COLOR_MENU));
    // Disabled items keep the grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        // The groups are named one by one because the form without a group would overwrite the
        // disabled grey from PaletteOf().
        palette.setColor(QPalette::Active, role, Read(reads, win::COLOR_MENUTEXT));
        palette.setColor(QPalette::Inactive, role, Read(reads, win::COLOR_MENUTEXT));
    }
    return palette;
}

} // namespace

QPalette SystemPalette()
{
    ColorReads reads;
    return PaletteOf(reads);
}

QFont SystemFont()
{
    // The families are tried in order, and the style hint guides Qt's choice if none is installed.
    QFont font(QStringList{"MS Sans Serif", "Helvetica", "Arial", "Nimbus Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    // A size in pixels stays the same whatever the screen's resolution in dots per inch.
    font.setPixelSize(11);
    // Whole-pixel glyph advances, as a bitmap font has.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPalette MenuPalette()
{
    ColorReads reads;
    return MenuPaletteOf(reads);
}

void ApplySystemStyle()
{
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new Win31Style);
    QApplication::setFont(SystemFont());
    // Menus are written in the caption's bold font, as the system menu is.
    for (const char* menu : {"QMenu", "QMenuBar"})
        QApplication::setFont(FormFramePainter::CaptionFont(), menu);
}

void ApplySystemColors()
{
    ColorReads reads;
    QApplication::setPalette(PaletteOf(reads));
    // Using the same cache, this second palette reads only Menu and MenuText anew; the other
    // colours were read for the first.
    const QPalette menus = MenuPaletteOf(reads);
    for (const char* menu : {"QMenu", "QMenuBar"})
        QApplication::setPalette(menus, menu);
}

} // namespace vcl
