#include "platform/profile/ProfileText.h"

#include <algorithm>

namespace profile {

char FoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length a UTF-8 lead byte announces, or 0 for a byte that starts no sequence.
std::size_t SequenceLength(unsigned char c)
{
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

} // namespace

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

std::string_view CutUtf8(std::string_view text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    // Look back for the lead byte of a sequence that reaches past the cut; a byte that is not
    // part of a well-formed sequence (old 8-bit code pages) is kept as it is.
    for (std::size_t back = 1; back <= 3 && back <= max; ++back) {
        const auto c = static_cast<unsigned char>(text[max - back]);
        if (IsContinuation(c))
            continue;
        const std::size_t length = SequenceLength(c);
        if (length <= back)
            break;
        const std::size_t start = max - back;
        if (start + length > text.size())
            break;
        for (std::size_t i = start + 1; i < start + length; ++i)
            if (!IsContinuation(static_cast<unsigned char>(text[i])))
                return text.substr(0, max);
        return text.substr(0, start);
    }
    return text.substr(0, max);
}

std::string_view NameOf(std::string_view text)
{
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
