// The help-file parser: headers, paragraphs and bullets over every line ending, and the files a
// user can make of it by hand or by accident.
#include "builtins/winhelp/HelpFile.h"

#include "tests/support/TempDir.h"
#include "tests/support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using winhelp::HelpFile;
using winhelp::HelpParagraph;
using Kind = winhelp::HelpParagraph::Kind;

// Checks the help-file parser by comparing parsed topics with tables of expected ones. One fixture
// text and its expected topics serve both Parse(), in several line endings, and Load(), from a
// file on disk; ExpectTopics() does the comparing for them. The other tests build their own input
// for what the fixture leaves out: control bytes, random bytes, size limits, unreadable paths and
// keyword lines.
struct Para {
    Kind kind;
    std::string text;
};

struct ExpectedTopic {
    std::uint32_t number;
    std::string title;
    std::vector<Para> paragraphs;
};

// The ASSERTs on the sizes keep the indexing below within both lists. They return from this helper
// only, so the calling test goes on after a mismatch; the label and topic number traces tell which
// comparison failed.
void ExpectTopics(const HelpFile& file, const std::vector<ExpectedTopic>& expected, const std::string& label)
{
    SCOPED_TRACE(label);
    ASSERT_EQ(file.Topics().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& topic = file.Topics()[i];
        SCOPED_TRACE("topic " + std::to_string(expected[i].number));
        EXPECT_EQ(topic.number, expected[i].number);
        EXPECT_EQ(topic.title, expected[i].title);
        ASSERT_EQ(topic.paragraphs.size(), expected[i].paragraphs.size());
        for (std::size_t p = 0; p < topic.paragraphs.size(); ++p) {
            EXPECT_EQ(topic.paragraphs[p].kind, expected[i].paragraphs[p].kind) << "paragraph " << p;
            EXPECT_EQ(topic.paragraphs[p].text, expected[i].paragraphs[p].text) << "paragraph " << p;
        }
        // Compares addresses: Find() must give the element of Topics() itself, not an equal copy.
        EXPECT_EQ(file.Find(topic.number), &topic);
    }
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

// The order of the lines matters. The comment after "item two" must not end that bullet, "-not a
// bullet" lacks the blank that makes a bullet, and the second 1004 must vanish with its text. The
// last line has no newline, so the end of the text has to close the paragraph.
const std::string kFixture =
    "; comment before the topics\n"
    "junk before the first topic\n"
    "[1] Contents\n"
    "First paragraph\n"
    "   continues here.   \n"
    "\n"
    "- item one\n"
    "  continued\n"
    "* item two\n"
    "; a comment inside a topic\n"
    "-not a bullet\n"
    "[1004] The launcher bar\n"
    "Bar text.\n"
    "[1004] Duplicate\n"
    "Must not be seen.\n"
    "  [ 7 ]   \n"
    "Untitled.\n"
    "[99999999999] too big for a DWORD\n"
    "[12a] not a number\n"
    "\n"
    "\n"
    "[] nothing\n"
    "[4294967295] Last\n"
    "Runs to the end";

// Bracketed lines that are no valid header stay text: 99999999999 exceeds 32 bits and 12a is no
// number, so both join "Untitled.", while "[] nothing" follows blank lines and starts a paragraph.
// 4294967295 is the largest number that fits. A header without a title, [ 7 ], is named "Topic 7".
const std::vector<ExpectedTopic> kExpected = {
    {1, "Contents",
     {{Kind::Text, "First paragraph continues here."},
      {Kind::Bullet, "item one continued"},
      {Kind::Bullet, "item two -not a bullet"}}},
    {1004, "The launcher bar", {{Kind::Text, "Bar text."}}},
    {7, "Topic 7",
     {{Kind::Text, "Untitled. [99999999999] too big for a DWORD [12a] not a number"},
      {Kind::Text, "[] nothing"}}},
    {4294967295u, "Last", {{Kind::Text, "Runs to the end"}}},
};

TEST(HelpFileParse, SameTopicsOverEveryLineEndingAndDosDecoration)
{
    struct Variant {
        const char* name;
        std::string text;
    };
    // Every variant must give the same topics, so the byte order mark may not hide the first line
    // and the [2] behind the 0x1A may not become a topic.
    const Variant variants[] = {
        {"LF", kFixture},
        {"CRLF", testsupport::ToCrlf(kFixture)},
        {"CR", Replace(kFixture, "\n", "\r")},
        {"CRLF with final newline", testsupport::ToCrlf(kFixture) + "\r\n"},
        {"byte order mark", "\xEF\xBB\xBF" + kFixture},
        {"DOS EOF and junk after it", testsupport::ToCrlf(kFixture) + "\r\n\x1A[2] After EOF\r\nHidden\r\n"},
    };
    for (const auto& variant : variants)
        ExpectTopics(HelpFile::Parse(variant.text), kExpected, variant.name);
    EXPECT_EQ(HelpFile::Parse(kFixture).Contents()->number, 1u);
    EXPECT_EQ(HelpFile::Parse(kFixture).Find(2), nullptr);
}

TEST(HelpFileParse, FilesWithoutTopics)
{
    // The NUL text needs its explicit length, since a string made from the bare literal would end
    // at the first NUL and repeat the empty case.
    const std::vector<std::string> texts = {"", "\n\r\n", "just some text\nno headers", "\x1A[1] After EOF",
                                            std::string("\0\0\0", 3)};
    for (const auto& text : texts) {
        const auto file = HelpFile::Parse(text);
        EXPECT_TRUE(file.Topics().empty());
        EXPECT_EQ(file.Contents(), nullptr);
        EXPECT_EQ(file.Find(1), nullptr);
    }
}

TEST(HelpFileParse, ControlBytesBecomeSpacesAndTitlesAreCutOnCharacterBoundaries)
{
    // The size less one drops the literal's own terminator but keeps the two NULs inside. Spaces
    // made from control bytes at the ends are trimmed: "T\x01itle\x7F" gives "T itle".
    const char bytes[] = "[12] T\x01itle\x7F\n\0body\tand\x1Bmore\0\n";
    const auto file = HelpFile::Parse(std::string(bytes, sizeof(bytes) - 1));
    ExpectTopics(file, {{12, "T itle", {{Kind::Text, "body and more"}}}}, "control bytes");

    std::string longTitle;
    for (int i = 0; i < 200; ++i)
        longTitle += "\xC3\xA9"; // two bytes each
    const auto cut = HelpFile::Parse("[5] " + longTitle + "\n");
    ASSERT_EQ(cut.Topics().size(), 1u);
    const std::string& title = cut.Topics()[0].title;
    // The 400-byte title must be cut to the limit or one byte below it. Were the limit 101, the
    // cut would have to fall at 100, because 101 would keep half a character.
    EXPECT_LE(title.size(), HelpFile::kMaxTitle);
    EXPECT_EQ(title.size() % 2, 0u) << "a sequence was split";
    EXPECT_GE(title.size(), HelpFile::kMaxTitle - 1);
}

TEST(HelpFileParse, RandomBytesGiveOnlyPrintableText)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(1993);
    std::string bytes(256 * 1024, '\0');
    for (char& c : bytes) {
        c = char(random() % 256);
        if (c == '\x1A')
            c = 'Z'; // a DOS EOF would end the text at its first occurrence
    }
    // Sprinkle headers so that some topics do form.
    for (std::size_t pos = 0; pos + 16 < bytes.size(); pos += 4099)
        bytes.replace(pos, 8, "\n[" + std::to_string(pos % 9973) + "] T\n");
    const auto file = HelpFile::Parse(bytes);
    EXPECT_FALSE(file.Topics().empty());
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters.
    auto printable = [](const std::string& text) {
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
                return false;
        return true;
    };
    for (const auto& topic : file.Topics()) {
        EXPECT_TRUE(printable(topic.title)) << topic.number;
        for (const auto& paragraph : topic.paragraphs)
            EXPECT_TRUE(printable(paragraph.text)) << topic.number;
    }
}

TEST(HelpFileParse, LimitsOnTopicsAndBytes)
{
    std::string many;
    // Topic numbers equal their positions, so Find() at kMaxTopics and one above it shows that the
    // first topics are kept and the surplus dropped.
    for (std::size_t i = 0; i < HelpFile::kMaxTopics + 5; ++i)
        many += "[" + std::to_string(i + 1) + "] T\nx\n";
    const auto file = HelpFile::Parse(many);
    EXPECT_EQ(file.Topics().size(), HelpFile::kMaxTopics);
    EXPECT_NE(file.Find(std::uint32_t(HelpFile::kMaxTopics)), nullptr);
    EXPECT_EQ(file.Find(std::uint32_t(HelpFile::kMaxTopics + 1)), nullptr);

    std::string huge = "[1] First\nkept\n";
    // The run of letters alone is as long as the byte limit, so the [2] header starts beyond it.
    // No blank line parts the run from "kept", hence the single paragraph.
    huge.append(HelpFile::kMaxBytes, 'a');
    huge += "\n[2] Beyond the limit\nlost\n";
    const auto big = HelpFile::Parse(huge);
    ASSERT_EQ(big.Topics().size(), 1u);
    EXPECT_EQ(big.Topics()[0].paragraphs.size(), 1u);
}

TEST(HelpFileLoad, ReadsFilesAndReportsWhyNot)
{
    testsupport::TempDir dir;
    const auto path = dir.Write("HELP.HLP", testsupport::ToCrlf(kFixture));
    std::error_code error;
    const auto file = HelpFile::Load(path, error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_FALSE(error);
    ExpectTopics(*file, kExpected, "loaded");

    struct Case {
        std::filesystem::path path;
        std::errc expected;
    };
    std::filesystem::create_directory(dir.Path() / "FOLDER.HLP");
    const Case cases[] = {
        {dir.Path() / "MISSING.HLP", std::errc::no_such_file_or_directory},
        {dir.Path() / "FOLDER.HLP", std::errc::is_a_directory},
        {dir.Path() / "HELP.HLP" / "below", std::errc::not_a_directory},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(HelpFile::Load(c.path, error)) << c.path;
        // Equality of error codes includes the category, so Load() must report in the generic one;
        // the same number in the system category would fail. The variable is reused, so each
        // failure must also overwrite the last code.
        EXPECT_EQ(error, std::make_error_code(c.expected)) << c.path;
    }
    // A FIFO that nobody writes is missing, and found so without waiting for a writer.
    const testsupport::UnwrittenFifo fifo(dir.Path() / "PIPE.HLP");
    EXPECT_FALSE(HelpFile::Load(dir.Path() / "PIPE.HLP", error));
    EXPECT_EQ(error, std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_FALSE(fifo.FreedAReader()) << "the open waited on the FIFO";
}

} // namespace

namespace {

TEST(HelpFileParse, KeywordLinesGiveTheTopicItsKeywordsOnceAndNoText)
{
    // The first line yields three keywords, with blanks trimmed and the empty item between the
    // semicolons dropped; the second adds only "wallpaper", as "bar" is already there. The bare
    // "K:" adds none but still ends the "after." paragraph, which keeps the lower-case line apart
    // as the third.
    const auto file = HelpFile::Parse("[1] Contents\n"
                                      "K: clock; Clock colour ;;  bar \n"
                                      "Text before\n"
                                      "K: bar; wallpaper\n"
                                      "after.\n"
                                      "K:\n"
                                      "k: lower case is text\n"
                                      "[2] Other\n"
                                      "  K: indented\n");
    ASSERT_EQ(file.Topics().size(), 2u);
    EXPECT_EQ(file.Topics()[0].keywords, (std::vector<std::string>{"clock", "Clock colour", "bar", "wallpaper"}));
    ASSERT_EQ(file.Topics()[0].paragraphs.size(), 3u) << "a keyword line ends the paragraph before it";
    EXPECT_EQ(file.Topics()[0].paragraphs[0].text, "Text before");
    EXPECT_EQ(file.Topics()[0].paragraphs[1].text, "after.");
    EXPECT_EQ(file.Topics()[0].paragraphs[2].text, "k: lower case is text");
    EXPECT_EQ(file.Topics()[1].keywords, std::vector<std::string>{"indented"});
    EXPECT_TRUE(file.Topics()[1].paragraphs.empty());
}

} // namespace
