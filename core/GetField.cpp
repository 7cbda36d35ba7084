/*
 * Walks a text separator by separator, after cutting it to kMaxText, and returns the wanted part
 * as a view that lasts as long as the caller's text; GetField copies that view. In a,b,,d with a
 * comma, field 3 is empty and field 4 is d.
 */
#include "core/GetField.h"

std::string_view CutText(std::string_view text)
{
    if (text.size() <= kMaxText)
        return text;
    std::size_t end = kMaxText;
    // Step back over continuation bytes so that a sequence cut in its middle is dropped whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string_view FieldView(std::string_view text, std::string_view separator, std::int16_t n)
{
    if (n < 1)
        return {};
    std::string_view rest = CutText(text);
    for (std::int16_t k = 1;; ++k) {
        // An empty separator would be found at 0 without end; counted as not found, it makes the
        // whole text field 1.
        const std::size_t p = separator.empty() ? std::string_view::npos : rest.find(separator);
        if (p == std::string_view::npos)
            return k == n ? rest : std::string_view();
        if (k == n)
            return rest.substr(0, p);
        rest.remove_prefix(p + separator.size());
    }
}

std::string GetField(std::string_view text, std::string_view separator, std::int16_t n)
{
    return std::string(FieldView(text, separator, n));
}
