// Moving between topics: unknown numbers, the way back and its bound.
#include "builtins/winhelp/HelpNavigator.h"

#include <gtest/gtest.h>

namespace {

using winhelp::HelpFile;
using winhelp::HelpNavigator;

// Each test builds a navigator of its own over a small parsed file and reads back the topic shown,
// the number not found, the way back and the list of topics shown. The file stands at namespace
// scope, so it outlives the navigators built on it. The numbers 9999, 4711 and 0 belong to no
// topic here, and opening one of them shows topic 1.
const HelpFile kFile = HelpFile::Parse("[1] Contents\n[1004] Bar\n[1002] Clock\n[1005] Changing\n");

// Gives 0 when nothing is shown; no topic of the file has that number, so a comparison fails
// instead of following a null pointer.
std::uint32_t Shown(const HelpNavigator& navigator)
{
    return navigator.Current() ? navigator.Current()->number : 0;
}

TEST(HelpNavigator, UnknownNumbersShowTheContentsUntilTheNextMove)
{
    HelpNavigator navigator(kFile);
    EXPECT_EQ(Shown(navigator), 1u);
    EXPECT_FALSE(navigator.Missing());
    EXPECT_FALSE(navigator.CanGoBack());

    navigator.Open(9999);
    EXPECT_EQ(Shown(navigator), 1u);
    EXPECT_EQ(navigator.Missing(), 9999u);
    EXPECT_FALSE(navigator.CanGoBack()) << "the contents were already shown";

    navigator.Open(1004);
    EXPECT_EQ(Shown(navigator), 1004u);
    EXPECT_FALSE(navigator.Missing());

    // Zero is reported as missing like other unknown numbers: Missing() then holds 0, which is not
    // the same as holding nothing.
    navigator.Open(0);
    EXPECT_EQ(Shown(navigator), 1u);
    EXPECT_EQ(navigator.Missing(), 0u);
    navigator.OpenContents();
    EXPECT_FALSE(navigator.Missing());
}

TEST(HelpNavigator, BackRetracesTheTopicsShown)
{
    HelpNavigator navigator(kFile);
    navigator.Open(1004);
    navigator.Open(1004); // the same topic again is not a step
    navigator.Open(1002);
    // Shows topic 1 in place of 4711, and that counts as a step: the way is 1, 1004, 1002, 1,
    // 1005.
    navigator.Open(4711);
    navigator.Open(1005);

    std::vector<std::uint32_t> seen;
    while (navigator.Back())
        seen.push_back(Shown(navigator));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 1002, 1004, 1}));
    EXPECT_FALSE(navigator.CanGoBack());
    EXPECT_EQ(Shown(navigator), 1u);
}

TEST(HelpNavigator, KeepsABoundedWayBack)
{
    HelpNavigator navigator(kFile);
    // The two topics alternate, so each Open() is a real step and twice the bound is reached.
    for (std::size_t i = 0; i < HelpNavigator::kMaxHistory * 2; ++i)
        navigator.Open(i % 2 ? 1004 : 1002);
    std::size_t steps = 0;
    while (navigator.Back())
        ++steps;
    EXPECT_EQ(steps, HelpNavigator::kMaxHistory);
}

TEST(HelpNavigator, ShownListsEveryTopicShownGoingBackTooAndKeepsTheLatest)
{
    HelpNavigator navigator(kFile);
    navigator.Open(1004);
    navigator.Open(1004);
    navigator.Open(4711);
    navigator.Open(1002);
    // Going back adds topic 1 at the front of the list again.
    navigator.Back();
    std::vector<std::uint32_t> shown;
    for (const auto* topic : navigator.Shown())
        shown.push_back(topic->number);
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{1, 1002, 1, 1004, 1}));

    // The last i is odd, so 1004 is opened last and must stand in front.
    for (std::size_t i = 0; i < HelpNavigator::kMaxShown * 2; ++i)
        navigator.Open(i % 2 ? 1004 : 1005);
    EXPECT_EQ(navigator.Shown().size(), HelpNavigator::kMaxShown);
    EXPECT_EQ(navigator.Shown().front()->number, 1004u);
}

TEST(HelpNavigator, AFileWithoutTopicsShowsNothing)
{
    const HelpFile empty = HelpFile::Parse("");
    HelpNavigator navigator(empty);
    navigator.Open(1004);
    EXPECT_EQ(navigator.Current(), nullptr);
    EXPECT_FALSE(navigator.CanGoBack());
    EXPECT_TRUE(navigator.Shown().empty());
}

} // namespace
