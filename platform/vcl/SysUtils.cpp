/*
 * Parses integers strictly, reporting failure as an empty optional or a fallback, and passes file
 * queries to the current platform context's DOS namespace. The file queries therefore need a
 * current context, while the parsing does not.
 */
#include "platform/vcl/SysUtils.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"

namespace vcl {

std::optional<std::int32_t> StrToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '$') {
        base = 16;
        i += 1;
    }
    // No digits left: this refuses an empty text, a lone sign, "$" and "0x".
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        // Checking after every digit also keeps long input from overflowing the 64-bit value. The
        // decimal limit is one above INT32_MAX so that "-2147483648" can pass; without the minus
        // the last check refuses it.
        value = value * base + digit;
        // Hexadecimal may use all 32 bits (0xFFFFFFFF is -1); decimal must fit a signed 32-bit value.
        if (value > (base == 16 ? std::int64_t(0xFFFFFFFF) : std::int64_t(0x80000000)))
            return std::nullopt;
    }
    // Wraps to signed before the sign is applied: "$FFFFFFFF" is -1 and "-$FFFFFFFF" is 1, while
    // "-$80000000" becomes 2147483648 and is refused below.
    if (base == 16)
        value = std::int32_t(std::uint32_t(value));
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return std::int32_t(value);
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback)
{
    return StrToInt(text).value_or(fallback);
}

bool FileExists(std::string_view dosPath) { return platform::PlatformContext::Current().Dos().FileExists(dosPath); }

std::string GetCurrentDir() { return platform::PlatformContext::Current().Dos().CurrentDirectory(); }

} // namespace vcl
