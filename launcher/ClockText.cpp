#include "launcher/ClockText.h"

const char* ClockText::Format(const win::SYSTEMTIME& time)
{
    // The 12-hour clock because the pattern has an AM/PM part after the hour: 0 shows as 12.
    int hour = time.wHour % 12;
    if (hour == 0)
        hour = 12;
    const int minute = time.wMinute % 60;
    char* p = m_text;
    if (hour >= 10)
        *p++ = char('0' + hour / 10);
    *p++ = char('0' + hour % 10);
    *p++ = m_separator;
    *p++ = char('0' + minute / 10);
    *p++ = char('0' + minute % 10);
    *p++ = ' '; // then the designator, which is empty
    *p = '\0';
    return m_text;
}

std::optional<win::COLORREF> ClockText::Color(int clockColor)
{
    switch (clockColor) {
    case 1:
        return win::COLORREF(0x0000FF00);
    case 2:
        return win::COLORREF(0x000000FF);
    case 3:
        return win::COLORREF(0x00FFFF00);
    case 4:
        return win::COLORREF(0x0000FFFF);
    default:
        return std::nullopt;
    }
}
