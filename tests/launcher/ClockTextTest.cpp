/*
 * Checks the twelve-hour text ClockText makes of a time and the colours it gives for its codes.
 */
#include "launcher/ClockText.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockText, TwelveHourClockWithEmptyDesignator)
{
    struct Case {
        int hour, minute;
        char separator;
        const char* expected;
    };
    // Hours 0 and 12 both show as 12, and 13 as 1. Minutes are padded to two digits, hours are
    // not, and the blank before the empty designator stays.
    const Case cases[] = {
        {13, 7, ':', "1:07 "}, {0, 5, ':', "12:05 "}, {12, 0, ':', "12:00 "}, {23, 59, ':', "11:59 "},
        {9, 30, ':', "9:30 "}, {10, 1, '.', "10.01 "},
    };
    for (const auto& c : cases) {
        ClockText clock(c.separator);
        win::SYSTEMTIME time;
        time.wHour = win::WORD(c.hour);
        time.wMinute = win::WORD(c.minute);
        EXPECT_STREQ(clock.Format(time), c.expected) << c.hour << ":" << c.minute;
    }
}

TEST(ClockText, ColourCodes)
{
    // A COLORREF is laid out as 0x00BBGGRR, so 0x000000FF is red.
    EXPECT_EQ(ClockText::Color(1), win::COLORREF(0x0000FF00));
    EXPECT_EQ(ClockText::Color(2), win::COLORREF(0x000000FF));
    EXPECT_EQ(ClockText::Color(3), win::COLORREF(0x00FFFF00));
    EXPECT_EQ(ClockText::Color(4), win::COLORREF(0x0000FFFF));
    for (int other : {0, 5, 7, -1})
        EXPECT_FALSE(ClockText::Color(other)) << other;
}

} // namespace
