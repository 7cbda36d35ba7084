/*
 * Checks how a tab stop list is parsed, read back and turned into positions. Assign replaces the
 * old entries, keeps each stop as written and throws at the first bad one; Text joins the entries
 * again, and Positions scales their numbers by a character width.
 */
#include "controls/TabStopList.h"

#include "platform/vcl/Exception.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(TabStopListTest, ParsesStopsAndNamesTheFirstBadOne)
{
    struct Case {
        const char* text;
        std::vector<std::string> entries; // what the list holds afterwards
        std::optional<std::string> error;
    };
    // Stops before the bad one stay in the list and later ones are never added: "10;7x;20" leaves
    // just "10". The largest value accepted is 2147483647.
    const Case cases[] = {
        {"10;20", {"10", "20"}, std::nullopt},
        {"", {}, std::nullopt},
        {" 75", {" 75"}, std::nullopt}, // the blank is kept as written
        {"+5;-3;$4B", {"+5", "-3", "$4B"}, std::nullopt},
        {"2147483647", {"2147483647"}, std::nullopt},
        {"10;;20", {"10"}, " is an invalid tab stop"},
        {";10", {}, ";10 is an invalid tab stop"}, // a leading ";" belongs to the token
        {"10;", {"10"}, " is an invalid tab stop"},
        {"10;7x;20", {"10"}, "7x is an invalid tab stop"},
        {"2147483648", {}, "2147483648 is an invalid tab stop"},
        {"$", {}, "$ is an invalid tab stop"},
        {"5 ", {}, "5  is an invalid tab stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TabStopList list;
        list.Assign("1;2;3"); // whatever was there goes first
        std::optional<std::string> error;
        try {
            list.Assign(c.text);
        } catch (const vcl::Exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(list.Entries(), c.entries);
    }
}

TEST(TabStopListTest, ReadsBackJoinedAndCutTo255)
{
    TabStopList list;
    list.Assign(" 75;10");
    EXPECT_EQ(list.Text(), " 75;10");
    std::string many;
    // A hundred four-digit stops and 99 separators make 499 characters, so only the text is cut
    // while all 100 entries remain.
    for (int i = 0; i < 100; ++i)
        many += (i ? ";" : "") + std::to_string(1000 + i);
    list.Assign(many);
    EXPECT_EQ(list.Entries().size(), 100u);
    EXPECT_EQ(list.Text(), many.substr(0, 255));
}

TEST(TabStopListTest, PositionsAreStopsTimesTheCharacterWidthIn16Bits)
{
    TabStopList list;
    list.Assign("75; 2;$10;40000");
    // "$10" is hexadecimal, so 16 * 6 = 96. 40000 * 6 = 240000 doesn't fit 16 bits and wraps to
    // -22144.
    EXPECT_EQ(list.Positions(6), (std::vector<std::int16_t>{450, 12, 96, std::int16_t(240000 - 65536 * 4)}));
}

} // namespace
