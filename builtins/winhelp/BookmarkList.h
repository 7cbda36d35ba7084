#pragma once
// The bookmarks defined in a help file: named marks of topics in the order they were defined.
#include <cstdint>
#include <string>
#include <vector>

namespace winhelp {

struct Bookmark {
    std::string name;
    std::uint32_t topic = 0;
};

class BookmarkList {
public:
    // As many as the Bookmark menu lists with a digit each.
    static constexpr std::size_t kMaxBookmarks = 9;

    // A name already defined moves to the topic; a name of spaces only, or a new name once the
    // list is full, defines nothing. False when nothing was defined.
    bool Define(const std::string& name, std::uint32_t topic);
    void Delete(std::size_t index);
    const std::vector<Bookmark>& Entries() const { return m_entries; }

private:
    std::vector<Bookmark> m_entries;
};

} // namespace winhelp
