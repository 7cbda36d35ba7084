/*
 * Turns a topic into HTML in one pass over its paragraphs. Titles and paragraph text go through
 * EscapeHtml, so markup typed into a help file shows as plain characters. References are looked up
 * while the text is built, because a link carries its target's title.
 */
#include "builtins/winhelp/TopicHtml.h"

#include <charconv>

namespace winhelp {

namespace {

// One paragraph's text with its "{number}" references as links; unknown numbers stay as written.
std::string LinkedText(std::string_view text, const HelpFile& file)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('{', pos);
        const auto close = open == std::string_view::npos ? open : text.find('}', open);
        // Without a "{" close is npos as well, so this one test covers both a missing "{" and a
        // missing "}".
        if (close == std::string_view::npos) {
            out += EscapeHtml(text.substr(pos));
            break;
        }
        out += EscapeHtml(text.substr(pos, open - pos));
        const auto digits = text.substr(open + 1, close - open - 1);
        std::uint32_t number = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        const HelpTopic* target = (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size())
            ? file.Find(number) : nullptr;
        if (target) {
            out += "<a href=\"" + std::string(kTopicScheme) + ":" + std::to_string(number) + "\">"
                + EscapeHtml(target->title) + "</a>";
            pos = close + 1;
        } else {
            // Only the brace is passed over, so a reference behind it is still found: in "{see
            // {1002}" the second brace starts a new try.
            out += '{';
            pos = open + 1;
        }
    }
    return out;
}

} // namespace

std::string EscapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TopicHtml(const HelpTopic& topic, const HelpFile& file)
{
    std::string html = "<h2>" + EscapeHtml(topic.title) + "</h2>\n";
    bool inList = false;
    for (const auto& paragraph : topic.paragraphs) {
        const bool bullet = paragraph.kind == HelpParagraph::Kind::Bullet;
        // A list opens or closes only where the kind changes, so bullets in a row share one list.
        if (bullet != inList) {
            html += bullet ? "<ul>\n" : "</ul>\n";
            inList = bullet;
        }
        html += (bullet ? "<li>" : "<p>") + LinkedText(paragraph.text, file) + (bullet ? "</li>\n" : "</p>\n");
    }
    // A topic that ends in bullets has no later paragraph to close its list.
    if (inList)
        html += "</ul>\n";
    return html;
}

} // namespace winhelp
