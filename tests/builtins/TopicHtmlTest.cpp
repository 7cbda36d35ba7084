// A topic's rich text: escaping of the user's text, links by reference, lists.
#include "builtins/winhelp/TopicHtml.h"

#include <gtest/gtest.h>

namespace {

using winhelp::HelpFile;

// Renders small topic bodies and compares the whole HTML, line ends included. Html parses each
// body as topic 9 of a separate file, while references are looked up in kFile, so 1, 1004 and 1002
// are the numbers that can become links. Markup characters in the titles show that headings and
// link texts are escaped too.
const HelpFile kFile = HelpFile::Parse("[1] Contents\n"
                                       "[1004] The <launcher> & \"bar\"\n"
                                       "[1002] Clock Control\n");

std::string Html(const std::string& body)
{
    const auto file = HelpFile::Parse("[9] A & B\n" + body);
    return winhelp::TopicHtml(file.Topics()[0], kFile);
}

TEST(TopicHtml, EscapesTextAndLinksKnownTopicsOnly)
{
    struct Case {
        const char* body;
        const char* html;
    };
    // 4294967296 does not fit in 32 bits and stays plain text. In {{1002} the first brace is text
    // and the second opens the link.
    const Case cases[] = {
        {"a <b>bold</b> & \"quoted\"", "<p>a &lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;</p>\n"},
        {"see {1002}.", "<p>see <a href=\"topic:1002\">Clock Control</a>.</p>\n"},
        {"{1004}", "<p><a href=\"topic:1004\">The &lt;launcher&gt; &amp; &quot;bar&quot;</a></p>\n"},
        {"{1002}{1}", "<p><a href=\"topic:1002\">Clock Control</a><a href=\"topic:1\">Contents</a></p>\n"},
        {"unknown {999} stays", "<p>unknown {999} stays</p>\n"},
        {"not numbers {abc} {} {12x} {-1} {4294967296}", "<p>not numbers {abc} {} {12x} {-1} {4294967296}</p>\n"},
        {"open { only {{1002}", "<p>open { only {<a href=\"topic:1002\">Clock Control</a></p>\n"},
        {"close } only", "<p>close } only</p>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html(c.body), std::string("<h2>A &amp; B</h2>\n") + c.html) << c.body;
}

TEST(TopicHtml, GroupsBulletsIntoOneListPerRun)
{
    // The paragraph "After" ends the first list, so "three" opens a second one. The blank line
    // leaves nothing in the output.
    EXPECT_EQ(Html("Intro\n- one\n- two\n\nAfter\n- three\n"),
              "<h2>A &amp; B</h2>\n<p>Intro</p>\n<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n"
              "<p>After</p>\n<ul>\n<li>three</li>\n</ul>\n");
    EXPECT_EQ(Html(""), "<h2>A &amp; B</h2>\n");
}

} // namespace
