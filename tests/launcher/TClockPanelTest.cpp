// The clock panel's frame: a black border, then two lowered bevels, each line on its own ring of
// pixels, the bottom and right ones as the top and left ones are.
#include "launcher/TClockPanel.h"
#include "platform/win/System.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

QColor SysColor(int index)
{
    const win::COLORREF c = win::GetSysColor(index);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

class TClockPanelTest : public testsupport::SimMachine {};

TEST_F(TClockPanelTest, TheBorderAndBothBevelsLieOnTheirRingsOnEverySide)
{
    TClockPanel panel(nullptr);
    panel.resize(40, 30);
    const QImage image = panel.grab().toImage();
    const QColor black(Qt::black);
    const QColor shadow = SysColor(win::COLOR_BTNSHADOW);
    const QColor light = SysColor(win::COLOR_BTNHIGHLIGHT);
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const int midX = image.width() / 3; // clear of the text and of the corners
    const int midY = 4;
    struct Ring {
        int inset;
        QColor topLeft;
        QColor bottomRight;
    };
    for (const Ring& ring : {Ring{0, black, black}, Ring{1, shadow, light}, Ring{2, shadow, light}, Ring{3, black, black}}) {
        SCOPED_TRACE(ring.inset);
        EXPECT_EQ(image.pixelColor(midX, ring.inset), ring.topLeft) << "top";
        EXPECT_EQ(image.pixelColor(ring.inset, midY), ring.topLeft) << "left";
        EXPECT_EQ(image.pixelColor(midX, bottom - ring.inset), ring.bottomRight) << "bottom";
        EXPECT_EQ(image.pixelColor(right - ring.inset, midY), ring.bottomRight) << "right";
    }
}

} // namespace
