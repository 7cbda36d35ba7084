/*
 * Checks GetField, which splits a text at a separator and returns the field with the given number,
 * counted from 1. A table covers empty and missing fields, separators of several characters and
 * numbers out of range, and a second test covers the limit of 255 bytes.
 */
#include "core/GetField.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
    std::string text;
    std::string separator;
    std::int16_t n;
    std::string expected;
};

TEST(GetField, TableOfCases)
{
    // The 250 letters and the comma fill 251 bytes, so the cut at 255 leaves bcde and loses the
    // second comma; field 3 is then empty.
    const std::string longText = std::string(250, 'a') + ",bcdefghijk,tail";
    // With a quote as separator, field 1 is the empty text before the first quote and field 3 the
    // comma between the values, so the quoted values are fields 2 and 4.
    const FieldCase cases[] = {
        {"a,b,c", ",", 2, "b"},
        {"a,b,c", ",", 3, "c"},
        {"a,b,c", ",", 4, ""},
        {"abc", ",", 1, "abc"},
        {"abc", ",", 2, ""},
        {",b", ",", 1, ""},
        {"a,", ",", 2, ""},
        {"a,,c", ",", 2, ""},
        {"a,,c", ",", 3, "c"},
        {"", ",", 1, ""},
        {"", "", 1, ""},
        {"abc", "", 1, "abc"},
        {"abc", "", 2, ""},
        {"xSEPy", "SEP", 2, "y"},
        {"xSEPy", "SEP", 1, "x"},
        {"a^^^b", "^^", 2, "^b"},
        {"a,b", ",", 0, ""},
        {"a,b", ",", -1, ""},
        {"a,b", ",", -32768, ""},
        {"\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS", "\"", 2, "Clock"},
        {"\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS", "\"", 4, "CLOCK.EXE"},
        {"desc\t^C:\\X.SCR", "\t", 2, "^C:\\X.SCR"},
        // Split as its first 255 characters: the second field ends where the cut falls.
        {longText, ",", 2, "bcde"},
        {longText, ",", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.separator, c.n), c.expected)
            << "text \"" << c.text << "\" separator \"" << c.separator << "\" field " << c.n;
}

TEST(GetField, ResultNeverLongerThan255AndNoSplitSequence)
{
    EXPECT_EQ(GetField(std::string(300, 'x'), ",", 1).size(), 255u);
    // 254 ASCII bytes and a two-byte character that straddles the 255th byte: it goes whole.
    const std::string text = std::string(254, 'x') + "\xC3\xA9" + "yz";
    EXPECT_EQ(GetField(text, ",", 1), std::string(254, 'x'));
}

} // namespace
