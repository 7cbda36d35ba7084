/*
 * Cuts the text to kMaxText bytes, then walks it separator by separator; GetField returns a copy
 * of what FieldView finds.
 */
#include "core/GetField.h"

#include "platform/types/CutUtf8.h"

std::string_view CutText(std::string_view text) { return CutUtf8(text, kMaxText); }

std::string_view FieldView(std::string_view text, std::string_view separator, std::int16_t n)
{
    if (n < 1)
        return {};
    std::string_view rest = CutText(text);
    for (std::int16_t k = 1;; ++k) {
        // An empty separator would match at once with nothing before it, so it counts as absent:
        // field 1 is the whole text.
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
