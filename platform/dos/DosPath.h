#pragma once
// A DOS path taken apart: drive letter, whether it starts at the root, and its components,
// with "/" read as "\" and "." and ".." applied.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class DosPath {
public:
    // "C:\A\B", "\A", "A\..\B" or "C:A"; nullopt for an empty or UNC path or one holding a NUL.
    static std::optional<DosPath> Parse(std::string_view text);

    // True for "C:\..." : a path that needs no current directory.
    bool IsAbsolute() const { return m_drive != 0 && m_rooted; }
    // This path taken from the current directory `base` (an absolute path) where it is relative.
    // A path on another drive without a root ("D:X") starts at that drive's root.
    DosPath Against(const DosPath& base) const;

    // Upper-case drive letter, 0 when the text named none.
    char Drive() const { return m_drive; }
    const std::vector<std::string>& Components() const { return m_components; }
    // "C:\A\B", or "C:\" for the root.
    std::string ToString() const;

private:
    char m_drive = 0;
    bool m_rooted = false;
    // Leading ".." kept only while the path is relative.
    std::vector<std::string> m_components;
};

} // namespace dos
