// Help files are text a user may edit: any bytes. Every topic the parser keeps is within its
// limits and found by its number, and its rich text carries no markup of the file's own.
#include "builtins/winhelp/HelpFile.h"
#include "builtins/winhelp/TopicHtml.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The markup TopicHtml writes itself; anything else in angle brackets came from the file.
bool OnlyOwnMarkup(std::string_view html)
{
    static constexpr std::string_view kTags[] = {"<h2>", "</h2>", "<p>", "</p>", "<ul>", "</ul>",
                                                  "<li>", "</li>", "<a href=\"topic:", "</a>"};
    for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        const std::string_view rest = html.substr(at);
        if (std::none_of(std::begin(kTags), std::end(kTags), [&](std::string_view tag) { return rest.starts_with(tag); }))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A topic's links are looked up one by one: long inputs cost much and find nothing new.
    constexpr std::size_t kMaxInput = 8 * 1024;
    const std::string_view text(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
    const winhelp::HelpFile file = winhelp::HelpFile::Parse(text);
    const auto& topics = file.Topics();
    Require(topics.size() <= winhelp::HelpFile::kMaxTopics);
    Require(file.Contents() == (topics.empty() ? nullptr : &topics.front()));
    for (const winhelp::HelpTopic& topic : topics) {
        Require(topic.title.size() <= winhelp::HelpFile::kMaxTitle);
        const winhelp::HelpTopic* found = file.Find(topic.number);
        Require(found && found->number == topic.number);
        for (const auto& paragraph : topic.paragraphs)
            Require(std::none_of(paragraph.text.begin(), paragraph.text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
        Require(OnlyOwnMarkup(winhelp::TopicHtml(topic, file)));
    }
    return 0;
}
