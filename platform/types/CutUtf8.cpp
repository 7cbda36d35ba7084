#include "platform/types/CutUtf8.h"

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

std::string_view CutUtf8(std::string_view text, std::size_t max)
{
    if (text.size() <= max)
        return text;
    // Look back for the lead byte of a sequence that reaches past the cut; a byte that is not
    // part of a well-formed sequence is kept as it is.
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
