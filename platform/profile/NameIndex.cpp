/*
 * Looks up names without regard to case in an array sorted by hash and then by name. Entries are
 * gathered with Add; Seal must sort them before Find can search by halves. The names are views, so
 * the text they point into must outlive the index.
 */
#include "platform/profile/NameIndex.h"

#include "platform/profile/ProfileText.h"

#include <algorithm>

namespace profile {

std::uint32_t NameIndex::HashNoCase(std::string_view name)
{
    // FNV-1a over the bytes with ASCII case folded.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(FoldCase(c));
        hash *= 16777619u;
    }
    return hash;
}

bool NameIndex::Before(const Entry& a, const Entry& b)
{
    return a.hash != b.hash ? a.hash < b.hash : LessNoCase(a.name, b.name);
}

std::vector<std::size_t> NameIndex::Seal()
{
    // A stable sort keeps the entries of one name in file order, so the first one stays.
    std::stable_sort(m_entries.begin(), m_entries.end(), Before);
    const auto end = std::unique(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.hash == b.hash && EqualNoCase(a.name, b.name);
    });
    m_entries.erase(end, m_entries.end());
    // For A=3, b=5 and a=7 the entries A and b stay and the result is 3, 5. Sorting the values
    // restores the order of adding only if they were added rising, as line and section numbers
    // are.
    std::vector<std::size_t> order;
    order.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        order.push_back(entry.value);
    std::sort(order.begin(), order.end());
    return order;
}

std::optional<std::size_t> NameIndex::Find(std::string_view name) const
{
    const Entry wanted{HashNoCase(name), name, 0};
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), wanted, Before);
    if (it == m_entries.end() || it->hash != wanted.hash || !EqualNoCase(it->name, name))
        return std::nullopt;
    return it->value;
}

} // namespace profile
