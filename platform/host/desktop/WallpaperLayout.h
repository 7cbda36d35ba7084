#pragma once
// Where a wallpaper goes on the root window: tiled from the top-left corner of the whole screen,
// or centred on each monitor and kept inside it.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace host {

struct WallpaperPlacement {
    QRect area;    // what this placement covers, in root coordinates
    QPoint origin; // the picture's top-left corner; with tiling, the corner the tiles start from
    bool tiled = false;
    bool operator==(const WallpaperPlacement&) const = default;
};

class WallpaperLayout {
public:
    // The monitors in root coordinates; none stands for one monitor the size of the screen.
    static std::vector<WallpaperPlacement> Place(QSize screen, const std::vector<QRect>& monitors, QSize picture,
                                                 bool tiled);
};

} // namespace host
