#pragma once
// The message boxes' 32x32 icons, drawn in the manner of Windows 3.1: a white balloon with a blue
// "i" for information, a yellow sign with a black "!" for a warning, a red octagonal stop sign in a
// white border for an error.
#include "platform/types/BoxKind.h"

#include <QPixmap>

namespace vcl {

constexpr int kMessageIconSize = 32;

// A null pixmap for a plain box, which shows no icon.
QPixmap MessageIcon(host::BoxKind kind);
// What a screen reader calls the icon: the sign it shows; empty for a plain box.
QString MessageIconName(host::BoxKind kind);

} // namespace vcl
