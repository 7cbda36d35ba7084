/*
 * Trims, folds and compares profile text as views into the caller's characters, copying nothing,
 * so a result lives only as long as that text.
 */
#include "platform/profile/ProfileText.h"

#include <algorithm>

namespace profile {

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    return TrimTrailingBlanks(text.substr(begin));
}

std::string_view TrimTrailingBlanks(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

std::string_view NameOf(std::string_view text)
{
    // The second trim is needed after the cut: when the 127th byte is a blank inside a longer
    // name, the cut leaves it at the end, where it would spoil a comparison.
    return TrimTrailingBlanks(CutUtf8(TrimBlanks(text), kMaxName));
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

bool LessNoCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

} // namespace profile
