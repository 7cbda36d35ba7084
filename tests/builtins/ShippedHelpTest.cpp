// The help files that the build ships: in MORVANE.HLP a topic for every context number the system
// asks for; in both every reference leading somewhere, a contents topic that leads to all of them,
// and keywords on every topic.
#include "builtins/winhelp/HelpFile.h"
#include "builtins/winhelp/TopicHtml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>

namespace {

using winhelp::HelpFile;

// The bar's topic, then the dialog's controls and pages.
constexpr std::uint32_t kContexts[] = {1004, 1000, 1001, 1002, 1005, 1008, 1010, 1013, 1015, 1017, 1018,
                                       1019, 1020, 1021, 1022, 1025, 1030, 1007, 1011, 1016, 1026, 1031};

// Loads the built help file from the folder named by TESSALY_TEST_BIN afresh for each test. A
// failed assertion in SetUp keeps the test body from running, so the bodies can take m_file as
// loaded. They look topics up by number and use References to gather the numbers a topic's text
// points to.
class ShippedHelp : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* bin = std::getenv("TESSALY_TEST_BIN");
        ASSERT_NE(bin, nullptr) << "TESSALY_TEST_BIN is not set";
        std::error_code error;
        auto file = HelpFile::Load(std::filesystem::path(bin) / "MORVANE.HLP", error);
        ASSERT_TRUE(file) << error.message();
        m_file = std::move(*file);
    }

    HelpFile m_file;
};

std::set<std::uint32_t> References(const winhelp::HelpTopic& topic)
{
    // Digits in braces count as a reference, so {1004} gives 1004 and {abc} gives nothing. The set
    // drops repeats within a topic.
    static const std::regex reference(R"(\{([0-9]+)\})");
    std::set<std::uint32_t> numbers;
    for (const auto& paragraph : topic.paragraphs)
        for (std::sregex_iterator it(paragraph.text.begin(), paragraph.text.end(), reference), end; it != end; ++it)
            numbers.insert(std::uint32_t(std::stoul((*it)[1])));
    return numbers;
}

TEST_F(ShippedHelp, HasATopicWithTextForEveryContextNumber)
{
    for (const auto number : kContexts) {
        const auto* topic = m_file.Find(number);
        ASSERT_NE(topic, nullptr) << number;
        EXPECT_NE(topic->title, "Topic " + std::to_string(number)) << "untitled: " << number;
        std::size_t words = 0;
        // Spaces stand in for words: a paragraph of 16 words with single spaces adds 15. The title
        // is not counted.
        for (const auto& paragraph : topic->paragraphs)
            words += std::size_t(std::count(paragraph.text.begin(), paragraph.text.end(), ' '));
        EXPECT_GE(words, 15u) << "topic " << number << " says next to nothing";
    }
}

// Both shipped files, the program's help and the viewer's help on help: every reference leads to
// a topic, the contents reach all, and Search finds every topic by a keyword of its own.
TEST(ShippedHelpFiles, EveryReferenceLeadsToATopicTheContentsReachAllAndEachHasKeywords)
{
    const char* bin = std::getenv("TESSALY_TEST_BIN");
    ASSERT_NE(bin, nullptr) << "TESSALY_TEST_BIN is not set";
    for (const char* name : {"MORVANE.HLP", "WINHELP.HLP"}) {
        SCOPED_TRACE(name);
        std::error_code error;
        const auto file = HelpFile::Load(std::filesystem::path(bin) / name, error);
        ASSERT_TRUE(file) << error.message();
        for (const auto& topic : file->Topics()) {
            for (const auto number : References(topic))
                EXPECT_NE(file->Find(number), nullptr) << "topic " << topic.number << " refers to " << number;
            EXPECT_FALSE(topic.keywords.empty()) << "Search cannot find topic " << topic.number;
        }

        const auto* contents = file->Contents();
        ASSERT_NE(contents, nullptr);
        const auto listed = References(*contents);
        for (const auto& topic : file->Topics()) {
            if (&topic != contents) {
                EXPECT_TRUE(listed.contains(topic.number)) << "the contents do not list " << topic.number;
            }
        }
    }
}

TEST_F(ShippedHelp, QuotesTheMethodOfChangeAsTheDialogSpellsIt)
{
    const auto* method = m_file.Find(1013);
    ASSERT_NE(method, nullptr);
    const std::string html = winhelp::TopicHtml(*method, m_file);
    // The search runs on the HTML, where a quotation mark is written as &quot;. The spelling below
    // is matched letter for letter, so changing it in the help file alone fails this test.
    EXPECT_NE(html.find("&quot;Random&quot;"), std::string::npos);
    EXPECT_NE(html.find("&quot;Sequencial&quot;"), std::string::npos);
}

} // namespace
