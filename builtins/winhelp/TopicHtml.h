#pragma once
// A topic as the rich text of the viewer: its title as a heading, its paragraphs and bullets,
// and "{1002}" references turned into links named by the topic they lead to.
#include "builtins/winhelp/HelpFile.h"

#include <string>

namespace winhelp {

// The scheme of the links in the text; "topic:1002" leads to topic 1002.
inline constexpr const char* kTopicScheme = "topic";

std::string TopicHtml(const HelpTopic& topic, const HelpFile& file);
// Every character that HTML gives a meaning to, escaped.
std::string EscapeHtml(std::string_view text);

} // namespace winhelp
