#pragma once
// The frame of a panel with a single border and two lowered bevels, read off a picture of it:
// ring 0 the black border, rings 1 and 2 the bevels (shadow on the top and left, light on the
// bottom and right), ring 3 the black face. Each line names a side whose ring has the wrong colour.
#include <QColor>
#include <QImage>
#include <QRect>

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> LoweredPanelFaults(const QImage& image, QRect panel, QColor shadow, QColor light);

} // namespace testsupport
