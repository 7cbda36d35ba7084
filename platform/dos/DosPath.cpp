/*
 * Parses DOS path text into a drive, a rooted flag and components, and combines a relative path
 * with a base. Parse and Against both feed components through Append, so "." and ".." are settled
 * as they arrive and the stored list needs no later clean-up.
 */
#include "platform/dos/DosPath.h"

namespace dos {

namespace {

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Appends one component, applying "." and ".."; ".." at the root stays at the root as DOS does.
void Append(std::vector<std::string>& components, bool rooted, std::string_view part)
{
    // Empty parts come from leading, doubled or trailing separators.
    if (part.empty() || part == ".")
        return;
    if (part == "..") {
        // In a relative path "A\..\..\B" becomes "..\B": the first ".." removes A, the second has
        // nothing to remove and is kept.
        if (!components.empty() && components.back() != "..")
            components.pop_back();
        else if (!rooted)
            components.emplace_back(part);
        return;
    }
    components.emplace_back(part);
}

} // namespace

std::optional<DosPath> DosPath::Parse(std::string_view text)
{
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    DosPath path;
    if (text.size() >= 2 && IsLetter(text[0]) && text[1] == ':') {
        path.m_drive = Upper(text[0]);
        text.remove_prefix(2);
    } else if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        return std::nullopt; // \\server\share has no drive to map
    }
    // The text may be empty by now, as it is for "C:".
    path.m_rooted = !text.empty() && IsSeparator(text[0]);
    std::size_t start = 0;
    // The loop runs one step past the end so that the last component is added without a trailing
    // separator.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsSeparator(text[i])) {
            Append(path.m_components, path.m_rooted, text.substr(start, i - start));
            start = i + 1;
        }
    }
    return path;
}

DosPath DosPath::Against(const DosPath& base) const
{
    if (IsAbsolute())
        return *this;
    DosPath result;
    result.m_rooted = true;
    result.m_drive = m_drive != 0 ? m_drive : base.m_drive;
    // With base C:\X, "A" and "C:A" give C:\X\A, "\A" gives C:\A and "D:A" gives D:\A.
    if (!m_rooted && result.m_drive == base.m_drive)
        result.m_components = base.m_components;
    for (const auto& part : m_components)
        Append(result.m_components, true, part);
    return result;
}

std::string DosPath::ToString() const
{
    std::string text;
    if (m_drive != 0) {
        text += m_drive;
        text += ':';
    }
    if (m_rooted)
        text += '\\';
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (i > 0)
            text += '\\';
        text += m_components[i];
    }
    return text;
}

} // namespace dos
