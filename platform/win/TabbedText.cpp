/*
 * Draws text run by run between tabs and works out where each tab lands, in pixels.
 * ListBoxTabStops turns dialog units into pixel stops of the type that TabbedTextOut takes.
 */
#include "platform/win/TabbedText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace win {

namespace {

constexpr int kDefaultTabChars = 8;
constexpr int kDefaultListBoxStop = 32;
constexpr int kDialogUnitsPerChar = 4;

} // namespace

// At least 1, so the default tab distance, which TabbedTextOut divides by, cannot be 0.
int AveCharWidth(const QFontMetrics& metrics) { return std::max(1, metrics.averageCharWidth()); }

LONG TabbedTextOut(QPainter& dc, int x, int y, std::string_view text, int count, int nTabPositions,
                   const std::int16_t* lpnTabStopPositions, int nTabOrigin)
{
    const QFontMetrics metrics = dc.fontMetrics();
    // A negative count draws nothing, and one beyond the text is cut to its length.
    text = text.substr(0, std::size_t(std::clamp(count, 0, int(text.size()))));
    int stops = lpnTabStopPositions ? std::max(0, nTabPositions) : 0;
    const std::int16_t* stop = lpnTabStopPositions;
    int repeat = kDefaultTabChars * AveCharWidth(metrics);
    if (stops == 1) {
        // A stop that is no distance cannot repeat: the default stops serve instead.
        if (*stop > 0)
            repeat = *stop;
        stops = 0;
    }
    const int start = x;
    for (;;) {
        const std::size_t tab = std::min(text.find('\t'), text.size());
        const QString run = QString::fromUtf8(text.data(), qsizetype(tab));
        // drawText places the baseline, while y is the top of the line, hence the ascent.
        dc.drawText(QPoint(x, y + metrics.ascent()), run);
        x += metrics.horizontalAdvance(run);
        if (tab == text.size())
            break;
        // Passed stops are dropped for good, which works because x only grows; the stops must be
        // in ascending order.
        while (stops > 0 && nTabOrigin + *stop <= x) {
            ++stop;
            --stops;
        }
        // With origin 0 and a repeat of 64, x = 30 moves to 64 and x = 64 moves to 128.
        x = stops > 0 ? nTabOrigin + *stop : nTabOrigin + ((x - nTabOrigin) / repeat + 1) * repeat;
        text.remove_prefix(tab + 1);
    }
    // Width 100 and height 16 give 0x00100064.
    return LONG(std::uint32_t(std::uint16_t(x - start)) | (std::uint32_t(std::uint16_t(metrics.height())) << 16));
}

std::vector<std::int16_t> ListBoxTabStops(std::span<const std::int16_t> dialogUnits, int aveCharWidth)
{
    // The span below points at this local, so it must live until the loop ends.
    const std::int16_t fallback = kDefaultListBoxStop;
    if (dialogUnits.empty())
        dialogUnits = std::span(&fallback, 1);
    std::vector<std::int16_t> pixels;
    pixels.reserve(dialogUnits.size());
    // Multiplying before dividing keeps the fraction: 3 units at width 6 give 18 / 4 = 4.
    for (const std::int16_t units : dialogUnits)
        pixels.push_back(std::int16_t(units * aveCharWidth / kDialogUnitsPerChar));
    return pixels;
}

} // namespace win
