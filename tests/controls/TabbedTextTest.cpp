// Tab expansion as the two list controls draw it, measured by the extent TabbedTextOut returns.
#include "platform/win/TabbedText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

int Width(win::LONG extent) { return int(std::uint32_t(extent) & 0xFFFF); }

TEST(TabbedTextTest, TabsJumpToTheNextStopPastTheText)
{
    QImage image(400, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetrics metrics = painter.fontMetrics();
    const int ave = win::AveCharWidth(metrics);
    const int b = metrics.horizontalAdvance("b");
    const int c = metrics.horizontalAdvance("c");
    struct Case {
        const char* text;
        std::vector<std::int16_t> stops;
        int x;
        int origin;
        int width;
    };
    const Case cases[] = {
        {"ab", {}, 0, 0, metrics.horizontalAdvance("ab")},
        {"a\tb", {}, 0, 0, 8 * ave + b},          // no stops: every 8 average widths
        {"a\tb\tc", {40}, 0, 0, 80 + c},          // one stop repeats
        {"a\tb", {1, 50}, 0, 0, 50 + b},          // a stop behind the text is passed over
        {"a\tb\tc", {30, 31}, 0, 0, 8 * ave + c}, // past the last of several: the default
        {"a\tb", {40}, 10, 0, 30 + b},            // stops count from the tab origin
        {"a\tb", {40}, 10, 10, 40 + b},
        {"a\tb", {0}, 0, 0, 8 * ave + b},         // a stop of no distance cannot repeat
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        const std::string text = row.text;
        EXPECT_EQ(Width(win::TabbedTextOut(painter, row.x, 0, text, int(text.size()), int(row.stops.size()),
                                           row.stops.data(), row.origin)),
                  row.width);
    }
}

TEST(TabbedTextTest, ListBoxStopsAreDialogUnitsOfAQuarterCharacter)
{
    const std::int16_t stop = 125;
    EXPECT_EQ(win::ListBoxTabStops(std::span(&stop, 1), 6), std::vector<std::int16_t>{187});
    EXPECT_EQ(win::ListBoxTabStops({}, 8), std::vector<std::int16_t>{64});
}

} // namespace
