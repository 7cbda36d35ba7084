/*
 * Gathers the topics' keywords in a map sorted by folded spelling, then moves the entries into a
 * vector that keeps the order. Prefix searches scan that vector and return pointers into it, so
 * they must not outlive the index.
 */
#include "builtins/winhelp/KeywordIndex.h"

#include <algorithm>
#include <map>

namespace winhelp {

namespace {

// ASCII folding is enough: keywords are compared for order and prefix, and UTF-8 bytes past
// ASCII keep their own order.
std::string Folded(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

} // namespace

KeywordIndex::KeywordIndex(const HelpFile& file)
{
    std::map<std::string, KeywordEntry> byKey;
    for (const HelpTopic& topic : file.Topics()) {
        for (const std::string& keyword : topic.keywords) {
            // "Copy" and "COPY" both fold to "copy" and share one entry, spelled as first met.
            KeywordEntry& entry = byKey[Folded(keyword)];
            if (entry.keyword.empty())
                entry.keyword = keyword;
            if (std::find(entry.topics.begin(), entry.topics.end(), &topic) == entry.topics.end())
                entry.topics.push_back(&topic);
        }
    }
    m_entries.reserve(byKey.size());
    for (auto& [key, entry] : byKey)
        m_entries.push_back(std::move(entry));
}

std::vector<const KeywordEntry*> KeywordIndex::Beginning(std::string_view typed) const
{
    // For blank text find_first_not_of gives npos; min cuts that to the text's size, leaving an
    // empty prefix that matches everything.
    typed.remove_prefix(std::min(typed.find_first_not_of(' '), typed.size()));
    const std::string prefix = Folded(typed);
    std::vector<const KeywordEntry*> found;
    for (const KeywordEntry& entry : m_entries)
        if (Folded(entry.keyword).starts_with(prefix))
            found.push_back(&entry);
    return found;
}

} // namespace winhelp
