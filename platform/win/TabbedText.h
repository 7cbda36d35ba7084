#pragma once
// USER's text output with tab expansion and the list box's tab stops, drawn with a Qt painter
// as the device context. Positions are pixels; list-box stops are dialog units.
#include "platform/types/WinTypes.h"

#include <span>
#include <string_view>
#include <vector>

class QFontMetrics;
class QPainter;

namespace win {

constexpr UINT LB_SETTABSTOPS = 0x0413;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_USETABSTOPS = 0x0080;

// TEXTMETRIC's tmAveCharWidth of a font.
int AveCharWidth(const QFontMetrics& metrics);

// Writes count bytes of text (UTF-8) with the line's top at (x, y) in the painter's pen and font.
// A tab jumps to the first position, measured from tabOrigin, that lies past the text so far;
// with one position the stops repeat at its multiples, with none (or past the last of several)
// every 8 average character widths. The width of the text in the low word, its height in the high.
LONG TabbedTextOut(QPainter& dc, int x, int y, std::string_view text, int count, int nTabPositions,
                   const std::int16_t* lpnTabStopPositions, int nTabOrigin);

// The pixel stops of a list box with LBS_USETABSTOPS after LB_SETTABSTOPS with these stops in
// dialog units (a quarter of the average character width each); none gives a stop every 32 units.
std::vector<std::int16_t> ListBoxTabStops(std::span<const std::int16_t> dialogUnits, int aveCharWidth);

} // namespace win
