#pragma once
// The pictures of the class library's kinds of bitmap button, so that every OK, Cancel and Help
// button of the program looks the same.
#include <QIcon>

namespace vcl {

enum class BitBtnKind { bkOK, bkCancel, bkHelp };

// A green check, a red cross, a "?"; 16 x 16.
QIcon BitBtnGlyph(BitBtnKind kind);

} // namespace vcl
