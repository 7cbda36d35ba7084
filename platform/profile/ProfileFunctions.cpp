#include "platform/profile/ProfileFunctions.h"

#include "platform/context/PlatformContext.h"
#include "platform/profile/ProfileEngine.h"
#include "platform/profile/ProfileText.h"

#include <cstring>
#include <string>
#include <vector>

namespace profile {

namespace {

int CopyText(std::string_view text, char* buffer, int size)
{
    const std::string_view cut = CutUtf8(text, std::size_t(size - 1));
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
    return int(cut.size());
}

// Entries separated by NUL and ended by an empty entry. When the buffer is too small the list
// is cut, still ends with two NULs and the result is size - 2, as Windows signals it.
int CopyList(const std::vector<std::string>& entries, char* buffer, int size)
{
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    const std::size_t room = std::size_t(size - 2);
    std::size_t used = 0;
    for (const std::string& entry : entries) {
        if (used + entry.size() + 1 > room + 1) {
            if (used > room) { // the entries so far fill the buffer up to the final NUL
                buffer[used] = '\0';
                return size - 2;
            }
            const std::string_view part = CutUtf8(entry, room - used);
            std::memcpy(buffer + used, part.data(), part.size());
            std::memset(buffer + used + part.size(), 0, std::size_t(size) - used - part.size());
            return size - 2;
        }
        std::memcpy(buffer + used, entry.data(), entry.size());
        used += entry.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    // An empty list still ends with two NULs.
    if (used == 0)
        buffer[1] = '\0';
    return int(used);
}

bool IsDigitIn(char c, unsigned base, unsigned& digit)
{
    if (c >= '0' && c <= '9')
        digit = unsigned(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
        digit = unsigned(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
        digit = unsigned(c - 'A' + 10);
    else
        return false;
    return digit < base;
}

// Leading blanks, a sign, decimal or 0x hexadecimal digits up to the first other character.
win::UINT ParseProfileInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    std::uint32_t value = 0;
    for (unsigned digit; i < text.size() && IsDigitIn(text[i], base, digit); ++i)
        value = value * base + digit;
    return win::UINT(negative ? 0u - value : value);
}

} // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const std::filesystem::path& file)
{
    if (!buffer || size <= 0)
        return 0;
    ProfileEngine& engine = platform::PlatformContext::Current().Profiles();
    if (!section)
        return CopyList(engine.SectionNames(file), buffer, size);
    if (!key)
        return CopyList(engine.KeyNames(file, section), buffer, size);
    if (const auto value = engine.ReadString(file, section, key))
        return CopyText(*value, buffer, size);
    const std::string_view fallback = TrimTrailingBlanks(defaultValue ? defaultValue : "");
    return CopyText(CutUtf8(fallback, kMaxValue), buffer, size);
}

win::UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                               const std::filesystem::path& file)
{
    if (!section || !key)
        return win::UINT(defaultValue);
    const auto value = platform::PlatformContext::Current().Profiles().ReadString(file, section, key);
    // An empty value counts as absent, as Windows reads it.
    if (!value || value->empty())
        return win::UINT(defaultValue);
    return ParseProfileInt(*value);
}

win::BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                                    const std::filesystem::path& file, const char* name)
{
    const std::string_view fileName = name ? name : "";
    ProfileEngine& engine = platform::PlatformContext::Current().Profiles();
    // All three null only asks to flush what is cached; every write here is already on disk.
    if (!section)
        return (!key && !value) ? win::TRUE : win::FALSE;
    bool ok;
    if (!key)
        ok = engine.DeleteSection(file, section, fileName);
    else if (!value)
        ok = engine.DeleteKey(file, section, key, fileName);
    else
        ok = engine.WriteString(file, section, key, value, fileName);
    return ok ? win::TRUE : win::FALSE;
}

} // namespace profile
