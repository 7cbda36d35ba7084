// The Search dialog's keywords: one entry per keyword whatever its case, in alphabetical order,
// with its topics in file order, narrowed by the beginning typed; and the bookmarks' rules.
#include "builtins/winhelp/BookmarkList.h"
#include "builtins/winhelp/KeywordIndex.h"

#include <gtest/gtest.h>

namespace {

using winhelp::HelpFile;
using winhelp::KeywordIndex;

// Checks the keyword index over a small file, then the bookmark list, which needs no file. "Bar"
// appears in three topics in three spellings, to show how entries merge, and topic 4 has no
// keywords and adds nothing. Entries point at topics of the file, which at namespace scope
// outlives the indexes built on it.
const HelpFile kFile = HelpFile::Parse("[1] Contents\nK: wallpaper; Bar\n"
                                       "[2] Bar\nK: bar; buttons; Ärger\n"
                                       "[3] Clock\nK: clock; BAR; Clock colour\n"
                                       "[4] None\nNo keywords.\n");

std::vector<std::string> Keywords(const std::vector<const winhelp::KeywordEntry*>& entries)
{
    std::vector<std::string> words;
    for (const auto* entry : entries)
        words.push_back(entry->keyword);
    return words;
}

TEST(KeywordIndex, OneEntryPerKeywordInOrderWithItsTopics)
{
    const KeywordIndex index(kFile);
    std::vector<std::string> words;
    for (const auto& entry : index.Entries())
        words.push_back(entry.keyword);
    // The merged entry keeps the spelling met first, "Bar" from topic 1. "Ärger" comes after
    // "wallpaper": its first letter sorts behind the plain ones.
    EXPECT_EQ(words, (std::vector<std::string>{"Bar", "buttons", "clock", "Clock colour", "wallpaper", "Ärger"}));
    std::vector<std::uint32_t> barTopics;
    for (const auto* topic : index.Entries()[0].topics)
        barTopics.push_back(topic->number);
    EXPECT_EQ(barTopics, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_TRUE(KeywordIndex(HelpFile::Parse("[1] A\nText.\n")).Entries().empty());
}

TEST(KeywordIndex, TheBeginningTypedNarrowsTheList)
{
    const KeywordIndex index(kFile);
    struct Case {
        const char* typed;
        std::vector<std::string> shown;
    };
    // Spaces in front are skipped, but one at the end counts: "clock " drops "clock", which has
    // nothing after its last letter. Typing nothing lists everything.
    const Case cases[] = {
        {"", {"Bar", "buttons", "clock", "Clock colour", "wallpaper", "Ärger"}},
        {"b", {"Bar", "buttons"}},
        {"  BU", {"buttons"}},
        {"clock ", {"Clock colour"}},
        {"CLOCK", {"clock", "Clock colour"}},
        {"Ä", {"Ärger"}},
        {"x", {}},
        {"clock colours", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keywords(index.Beginning(c.typed)), c.shown) << '"' << c.typed << '"';
}

TEST(BookmarkList, DefinesRenamesDeletesAndStopsWhenFull)
{
    winhelp::BookmarkList marks;
    EXPECT_TRUE(marks.Define("  Clock ", 1002));
    EXPECT_TRUE(marks.Define("Bar", 1004));
    // Matches the first bookmark because its name was stored without the spaces around it; the
    // entry keeps its place and changes its topic.
    EXPECT_TRUE(marks.Define("Clock", 1005)) << "the same name moves to the topic";
    EXPECT_FALSE(marks.Define("   ", 1)) << "a name of spaces";
    ASSERT_EQ(marks.Entries().size(), 2u);
    EXPECT_EQ(marks.Entries()[0].name, "Clock");
    EXPECT_EQ(marks.Entries()[0].topic, 1005u);
    marks.Delete(0);
    // Only one entry is left, so position 5 does not exist and nothing changes.
    marks.Delete(5);
    ASSERT_EQ(marks.Entries().size(), 1u);
    EXPECT_EQ(marks.Entries()[0].name, "Bar");
    // Starts at 1 because "Bar" already takes one place, so the last round fills the list exactly.
    for (std::size_t i = 1; i < winhelp::BookmarkList::kMaxBookmarks; ++i)
        EXPECT_TRUE(marks.Define("Mark " + std::to_string(i), 1));
    EXPECT_FALSE(marks.Define("One too many", 1));
    EXPECT_TRUE(marks.Define("Bar", 2)) << "a defined name still moves when the list is full";
}

} // namespace
