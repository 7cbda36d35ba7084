#pragma once
// The wallpaper as X desktops show it: a picture made the root window's background, tiled from
// the top left or centred on each monitor over the desktop colour. It is drawn through a connection of its own
// whose pixmap outlives it (close-down mode RetainPermanent) and is named in _XROOTPMAP_ID and
// ESETROOT_PMAP_ID, so that programs drawing over the desktop find it and the next change, ours
// or another desktop tool's, frees it.
#include <QRect>
#include <QRgb>

#include <vector>

class QImage;

namespace host {

class RootWallpaper {
public:
    // The monitors in root coordinates (none: the whole screen is one). Does nothing without a
    // display, or on one whose pixels are not 32 bits wide.
    static void Paint(const QImage& picture, bool tiled, QRgb background, const std::vector<QRect>& monitors);
};

} // namespace host
