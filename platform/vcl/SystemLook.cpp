#include "platform/vcl/SystemLook.h"

#include "platform/vcl/FormFramePainter.h"
#include "platform/vcl/Win31Style.h"
#include "platform/types/WinTypes.h"

#include <QApplication>

#include <utility>

namespace vcl {

QPalette SystemPalette()
{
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
    for (const auto& [role, index] : kRoles)
        palette.setColor(role, SystemColor(index));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, SystemColor(win::COLOR_GRAYTEXT));
    return palette;
}

QFont SystemFont()
{
    QFont font(QStringList{"MS Sans Serif", "Helvetica", "Arial", "Nimbus Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(11);
    // Whole-pixel glyph advances, as a bitmap font has.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPalette MenuPalette()
{
    QPalette palette = SystemPalette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, SystemColor(win::COLOR_MENU));
    // Disabled items keep the grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, SystemColor(win::COLOR_MENUTEXT));
        palette.setColor(QPalette::Inactive, role, SystemColor(win::COLOR_MENUTEXT));
    }
    return palette;
}

void ApplySystemStyle()
{
    QApplication::setStyle(new Win31Style);
    QApplication::setFont(SystemFont());
    // Menus are written in the caption's bold font, as the system menu is.
    for (const char* menu : {"QMenu", "QMenuBar"})
        QApplication::setFont(FormFramePainter::CaptionFont(), menu);
}

void ApplySystemColors()
{
    QApplication::setPalette(SystemPalette());
    for (const char* menu : {"QMenu", "QMenuBar"})
        QApplication::setPalette(MenuPalette(), menu);
}

} // namespace vcl
