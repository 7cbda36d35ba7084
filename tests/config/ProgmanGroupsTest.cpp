/*
 * Cuts reply texts from a table into lines and sorts names without regard to case, comparing each
 * result whole.
 */
#include "config/ProgmanGroups.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgmanGroupsTest, ReplyLines)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"Main\r\nGames\r\n", {"Main", "Games"}},
        {"Main\nGames", {"Main", "Games"}},
        {"Main\r\n\r\n", {"Main", ""}}, // only the final empty line does not count
        {"", {}},
        {std::string(300, 'g') + "\r\n", {std::string(255, 'g')}},
    };
    for (const auto& [reply, lines] : cases)
        EXPECT_EQ(ProgmanGroups::ReplyLines(reply), lines) << reply;

    // "Games" and "games" differ only in case and are expected back in the order given.
    std::vector<std::string> names{"Main", "accessories", "Games", "games"};
    ProgmanGroups::SortNoCase(names);
    EXPECT_EQ(names, (std::vector<std::string>{"accessories", "Games", "games", "Main"}));
}

} // namespace
