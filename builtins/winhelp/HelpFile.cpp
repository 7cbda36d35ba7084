/*
 * Turns a help text into numbered topics made of paragraphs and keywords. Load reads the bytes and
 * hands them to Parse, which works line by line: a header line closes the topic being collected
 * and opens the next, and the lines below it fill that one. Finished topics pass through Add,
 * which keeps the list in file order and an index from number to position; Find and Contents
 * answer from these.
 */
#include "builtins/winhelp/HelpFile.h"

#include "platform/types/OpenRegularFile.h"

#include "platform/types/CutUtf8.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winhelp {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A DOS editor ends a text file with ^Z; nothing after it is text.
constexpr char kDosEof = '\x1A';

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Control bytes (junk, NULs, tabs) become spaces so that the text view only ever sees text.
std::string Printable(std::string_view text)
{
    std::string out(text);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control bytes, which would destroy UTF-8 letters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return out;
}

// The title is a view into the parsed line, so it must be copied before that line goes away.
struct Header {
    std::uint32_t number;
    std::string_view title;
};

// "[1004] The launcher bar": a decimal number that fits a DWORD in brackets, then the title.
std::optional<Header> ParseHeader(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Spaces inside the brackets are accepted, as in "[ 1004 ]".
    const auto digits = Trim(line.substr(1, close - 1));
    if (digits.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be the number: "[12a]" stops at the a, and "[4294967296]" is out of
    // range. Such lines are no headers and are read as ordinary text.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return Header{number, Trim(line.substr(close + 1))};
}

std::optional<std::string_view> BulletText(std::string_view line)
{
    // The space after the mark is required, so "-5 degrees" stays text. A lone "-" is too short to
    // be a bullet.
    if (line.size() >= 2 && (line[0] == '-' || line[0] == '*') && IsSpace(line[1]))
        return Trim(line.substr(2));
    return std::nullopt;
}

// "K: wallpaper; tiled picture": the keywords of a keyword line, or nullopt for any other line.
std::optional<std::vector<std::string>> KeywordLine(std::string_view line)
{
    if (!line.starts_with("K:"))
        return std::nullopt;
    // A bare "K:" gives an empty list rather than nullopt, so the line is still taken as a keyword
    // line and not shown as text.
    std::vector<std::string> keywords;
    line.remove_prefix(2);
    while (!line.empty()) {
        const auto end = line.find(';');
        const auto keyword = Trim(line.substr(0, end));
        if (!keyword.empty())
            keywords.emplace_back(CutUtf8(keyword, HelpFile::kMaxTitle));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    }
    return keywords;
}

} // namespace

HelpFile HelpFile::Parse(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (const auto eof = text.find(kDosEof); eof != std::string_view::npos)
        text = text.substr(0, eof);
    if (text.size() > kMaxBytes)
        text = text.substr(0, kMaxBytes);

    HelpFile file;
    // The topic being read; inTopic is false before the first one and under a duplicate number.
    HelpTopic topic;
    bool inTopic = false;
    bool paragraphOpen = false;
    // Stores the open topic, if there is one, and resets the state. The fresh HelpTopic is needed
    // because the old one has been moved from.
    auto finish = [&] {
        if (inTopic)
            file.Add(std::move(topic));
        topic = HelpTopic{};
        inTopic = false;
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at LF, CR LF or a lone CR.
        const auto end = text.find_first_of("\r\n", pos);
        const std::string line = Printable(
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // CR LF counts as one line end: in "a\r\nb" the CR is at 1 and the next line starts at 3.
        pos = end == std::string_view::npos ? text.size()
            : end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);

        if (const auto header = ParseHeader(line)) {
            // The previous topic must be stored before the index is asked, or a header repeating
            // that topic's own number would not be seen as taken.
            finish();
            paragraphOpen = false;
            const bool taken = file.m_index.contains(header->number);
            // The first topic with a number wins. When the header is refused, inTopic stays false
            // and the lines below it are skipped up to the next header.
            if (!taken && file.m_topics.size() < kMaxTopics) {
                topic = HelpTopic{header->number, std::string(CutUtf8(header->title, kMaxTitle)), {}, {}};
                inTopic = true;
                if (topic.title.empty())
                    topic.title = "Topic " + std::to_string(header->number);
            }
            continue;
        }
        // Comments, and lines outside a topic (before the first one, or under a duplicate number).
        if (line.starts_with(';') || !inTopic)
            continue;
        // An indented semicolon gets this far and is text, since the comment test looks at the
        // untrimmed line.
        const auto body = Trim(line);
        if (body.empty()) {
            paragraphOpen = false;
        } else if (const auto keywords = KeywordLine(body)) {
            // Repeated keywords are dropped within a topic, by exact comparison.
            for (const auto& keyword : *keywords)
                if (std::find(topic.keywords.begin(), topic.keywords.end(), keyword) == topic.keywords.end())
                    topic.keywords.push_back(keyword);
            paragraphOpen = false;
        } else if (const auto bullet = BulletText(body)) {
            topic.paragraphs.push_back({HelpParagraph::Kind::Bullet, std::string(*bullet)});
            paragraphOpen = true;
        } else if (paragraphOpen) {
            // Joins a wrapped line to the paragraph or bullet above: "- one" followed by "two"
            // gives the bullet "one two". back() is valid because paragraphOpen is set only after
            // a push and cleared at each header.
            topic.paragraphs.back().text += ' ';
            topic.paragraphs.back().text += body;
        } else {
            topic.paragraphs.push_back({HelpParagraph::Kind::Text, std::string(body)});
            paragraphOpen = true;
        }
    }
    // No header follows the last topic, so it is stored here.
    finish();
    return file;
}

std::optional<HelpFile> HelpFile::Load(const std::filesystem::path& path, std::error_code& error)
{
    error.clear();
    // Anything but a folder or a regular file (a FIFO, a device) is missing.
    struct stat info {};
    const int fd = OpenRegularFile(path, info);
    if (fd < 0) {
        error = errno == EINVAL ? std::make_error_code(std::errc::no_such_file_or_directory)
                                : std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    // The size is checked before each read, so bytes may pass kMaxBytes by less than one buffer;
    // Parse cuts the excess.
    while (bytes.size() < kMaxBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        // A read interrupted by a signal is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // errno is saved before close, which could overwrite it.
            error = std::error_code(errno, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, std::size_t(got));
    }
    ::close(fd);
    return Parse(bytes);
}

const HelpTopic* HelpFile::Find(std::uint32_t number) const
{
    const auto found = m_index.find(number);
    // The pointer leads into m_topics and must not outlive this object.
    return found == m_index.end() ? nullptr : &m_topics[found->second];
}

const HelpTopic* HelpFile::Contents() const
{
    // The contents page is the first topic in the file, whatever its number.
    return m_topics.empty() ? nullptr : &m_topics.front();
}

void HelpFile::Add(HelpTopic topic)
{
    // The size before the push is the position the topic is about to get, so the index entry has
    // to be made first. emplace would not replace an existing number; Parse filters duplicates
    // beforehand.
    m_index.emplace(topic.number, m_topics.size());
    m_topics.push_back(std::move(topic));
}

} // namespace winhelp
