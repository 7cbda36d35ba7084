/*
 * Keeps bookmark names unique and their number within kMaxBookmarks, in order of definition.
 */
#include "builtins/winhelp/BookmarkList.h"

#include <algorithm>

namespace winhelp {

bool BookmarkList::Define(const std::string& name, std::uint32_t topic)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    // Inner spaces stay: "  Start page " becomes "Start page".
    const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&](const Bookmark& mark) { return mark.name == trimmed; });
    // This comes before the check for a full list, so an existing name can still be moved when
    // nine are defined, and it keeps its position.
    if (same != m_entries.end()) {
        same->topic = topic;
        return true;
    }
    if (m_entries.size() == kMaxBookmarks)
        return false;
    m_entries.push_back({trimmed, topic});
    return true;
}

void BookmarkList::Delete(std::size_t index)
{
    if (index < m_entries.size())
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(index));
}

} // namespace winhelp
