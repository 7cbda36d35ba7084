/*
 * Converts a bookmark list to and from one INI section, where entry i of the list is stored under
 * key i + 1.
 */
#include "builtins/winhelp/BookmarkStore.h"

#include "platform/vcl/TIniFile.h"

#include <charconv>

namespace winhelp {

namespace {

constexpr const char* kStoreFile = "WINHELP.INI";

} // namespace

BookmarkStore::BookmarkStore(std::string helpFileName) : m_section(std::move(helpFileName)) {}

BookmarkList BookmarkStore::Load() const
{
    const vcl::TIniFile ini(kStoreFile);
    BookmarkList marks;
    for (std::size_t i = 1; i <= BookmarkList::kMaxBookmarks; ++i) {
        const std::string value = ini.ReadString(m_section, std::to_string(i), "");
        const auto comma = value.find(',');
        std::uint32_t topic = 0;
        // Without a comma the range is empty and the parse fails. The first comma splits, so
        // "12,Start, again" gives topic 12 and the name "Start, again".
        const auto [end, ec] = std::from_chars(value.data(), value.data() + (comma == std::string::npos ? 0 : comma), topic);
        if (comma != std::string::npos && comma > 0 && ec == std::errc() && end == value.data() + comma)
            marks.Define(value.substr(comma + 1), topic);
    }
    return marks;
}

void BookmarkStore::Save(const BookmarkList& marks) const
{
    vcl::TIniFile ini(kStoreFile);
    // Without the erase, going from five bookmarks to three would leave keys 4 and 5 to reappear
    // at the next Load.
    ini.EraseSection(m_section);
    for (std::size_t i = 0; i < marks.Entries().size(); ++i)
        ini.WriteString(m_section, std::to_string(i + 1),
                        std::to_string(marks.Entries()[i].topic) + "," + marks.Entries()[i].name);
}

} // namespace winhelp
