#pragma once
// The look the whole program shares: the Windows 3.1 style, the system colours of WIN.INI
// [colors] as the palette, and one font without smoothing.
#include <QFont>
#include <QPalette>

namespace vcl {

// The GetSysColor colours in Qt's roles, the same in every colour group except for grey text
// when disabled. Beside the obvious roles: Shadow is WindowFrame (the controls' outline) and
// Midlight is Scrollbar (the scroll bar's track).
QPalette SystemPalette();
// The system palette with the menus' colours: WIN.INI Menu and MenuText.
QPalette MenuPalette();
// The dialogs' font: the Windows 3.1 sans serif at 8 points (11 pixels), or the nearest one the
// host has, drawn without anti-aliasing; the caption's bold font is the same family.
QFont SystemFont();
// Sets the style and the fonts (the caption's in menus) for the whole application; they need no
// machine, so widget tests have them from the start.
void ApplySystemStyle();
// Sets the whole application's palettes, menus' included, from the machine's WIN.INI [colors].
void ApplySystemColors();

} // namespace vcl
