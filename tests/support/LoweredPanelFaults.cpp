/*
 * Samples one pixel on each side of four nested one-pixel rings and compares it with the colour
 * expected there. Mismatches become readable lines, so an empty result means every sampled pixel
 * matched.
 */
#include "tests/support/LoweredPanelFaults.h"

namespace testsupport {

std::vector<std::string> LoweredPanelFaults(const QImage& image, QRect panel, QColor shadow, QColor light)
{
    struct Ring {
        int inset;
        QColor topLeft;
        QColor bottomRight;
    };
    const QColor black(0, 0, 0);
    // Clear of the corners and of the panel's text.
    const int midX = panel.left() + 6;
    // Six pixels in from the corner lies past ring 3, so no sample lands where two sides meet.
    const int midY = panel.top() + 6;
    std::vector<std::string> faults;
    for (const Ring& ring : {Ring{0, black, black}, Ring{1, shadow, light}, Ring{2, shadow, light}, Ring{3, black, black}}) {
        const struct {
            const char* side;
            QPoint at;
            QColor expected;
        } sides[] = {
            {"top", {midX, panel.top() + ring.inset}, ring.topLeft},
            {"left", {panel.left() + ring.inset, midY}, ring.topLeft},
            {"bottom", {midX, panel.bottom() - ring.inset}, ring.bottomRight},
            {"right", {panel.right() - ring.inset, midY}, ring.bottomRight},
        };
        // QRect's right and bottom are inclusive: a panel at (10, 20) sized 100 by 50 ends at 109
        // and 69, so ring 1 is read at y 68 along the bottom.
        for (const auto& side : sides)
            if (image.pixelColor(side.at) != side.expected)
                faults.push_back(std::string(side.side) + " of ring " + std::to_string(ring.inset) + " is " +
                                 image.pixelColor(side.at).name().toStdString() + ", not " +
                                 side.expected.name().toStdString());
    }
    return faults;
}

} // namespace testsupport
