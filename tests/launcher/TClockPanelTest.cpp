// The clock panel's frame: a black border, then two lowered bevels, each line on its own ring of
// pixels, the bottom and right ones as the top and left ones are.
#include "launcher/TClockPanel.h"
#include "platform/win/System.h"
#include "tests/support/LoweredPanelFaults.h"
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
    EXPECT_EQ(testsupport::LoweredPanelFaults(image, image.rect(), SysColor(win::COLOR_BTNSHADOW),
                                              SysColor(win::COLOR_BTNHIGHLIGHT)),
              std::vector<std::string>{});
}

} // namespace
