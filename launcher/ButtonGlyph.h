#pragma once
// The picture of a launch button: the entry's icon on a bevelled square, stretched to the size.
#include "platform/types/WinTypes.h"

#include <QImage>

#include <optional>
#include <string>

// The picture for the icon `index` of `iconFile` (an ".ICO" file is loaded whole, the index not
// used), size x size pixels on `background`; nullopt when the file gives no icon.
std::optional<QImage> MakeButtonGlyph(win::HINSTANCE instance, const std::string& iconFile, std::int16_t index,
                                      std::int16_t size, win::COLORREF background);
