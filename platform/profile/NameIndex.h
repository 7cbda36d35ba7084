#pragma once
// Names of a profile file, without case, to the first line or section that carries each: filled
// in file order while parsing, then sealed once. A sorted array ordered by a hash of the folded
// name, so that a parse makes one allocation for it and compares whole names only on a tie.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace profile {

class NameIndex {
public:
    void Add(std::string_view name, std::size_t value) { m_entries.push_back({HashNoCase(name), name, value}); }
    // Keeps the first entry of each name and returns their values in the order they were added.
    std::vector<std::size_t> Seal();
    std::optional<std::size_t> Find(std::string_view name) const;

private:
    struct Entry {
        std::uint32_t hash;
        std::string_view name;
        std::size_t value;
    };

    static std::uint32_t HashNoCase(std::string_view name);
    static bool Before(const Entry& a, const Entry& b);

    std::vector<Entry> m_entries;
};

} // namespace profile
