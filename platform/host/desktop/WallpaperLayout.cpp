/*
 * Works out which part of the root window each copy of the wallpaper covers and where the
 * picture's corner lies.
 */
#include "platform/host/desktop/WallpaperLayout.h"

namespace host {

std::vector<WallpaperPlacement> WallpaperLayout::Place(QSize screen, const std::vector<QRect>& monitors, QSize picture,
                                                       bool tiled)
{
    const QRect whole(QPoint(0, 0), screen);
    if (tiled)
        return {{whole, QPoint(0, 0), true}};
    std::vector<WallpaperPlacement> placements;
    const std::vector<QRect> shown = monitors.empty() ? std::vector<QRect>{whole} : monitors;
    for (const QRect& monitor : shown) {
        // A monitor partly off the screen is cut to it; one wholly outside gets no placement.
        const QRect area = monitor.intersected(whole);
        if (area.isEmpty())
            continue;
        // A picture larger than its monitor shows its middle and stays off the monitor beside it.
        const QPoint origin(monitor.x() + (monitor.width() - picture.width()) / 2,
                            monitor.y() + (monitor.height() - picture.height()) / 2);
        // The origin may lie outside the area: a 2400 wide picture on a 1920 wide monitor at x
        // 1920 starts at 1920 - 240 = 1680.
        placements.push_back({area, origin, false});
    }
    return placements;
}

} // namespace host
