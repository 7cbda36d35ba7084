#include "platform/vcl/TIniFile.h"

#include "platform/dos/DosNamespace.h"
#include "platform/profile/ProfileFunctions.h"
#include "platform/vcl/Exception.h"

#include <optional>
#include <string_view>

namespace vcl {

namespace {

constexpr int kTextBuffer = 256;
// Room for the usual sections; a list that fills it is asked for again with more room.
constexpr int kFirstListBuffer = 8192;

// The whole text as a number that fits 32 bits: optional sign, then decimal or 0x hexadecimal.
std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    unsigned base = 10;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        limit = 0xFFFFFFFFu; // a hexadecimal value is a 32-bit pattern: 0xFFFFFFFF is -1
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = std::uint32_t(value);
    return std::int32_t(negative ? 0u - bits : bits);
}

} // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

const std::filesystem::path& TIniFile::HostPath() const
{
    // The same lookup as the win functions; an empty path, which no file has, when unmapped.
    if (!m_hostPath) {
        std::optional<std::filesystem::path> found;
        if (!m_fileName.empty())
            found = dos::DosNamespace::Current().ProfilePath(m_fileName);
        m_hostPath = found.value_or(std::filesystem::path());
    }
    return *m_hostPath;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    char buffer[kTextBuffer];
    const int length = profile::GetPrivateProfileString(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                        buffer, kTextBuffer, HostPath());
    return std::string(buffer, std::size_t(length));
}

std::int16_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int16_t defaultValue) const
{
    const auto number = ParseInteger(ReadString(section, key, ""));
    if (!number)
        return defaultValue;
    return std::int16_t(std::uint16_t(std::uint32_t(*number) & 0xFFFFu));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<char> buffer(kFirstListBuffer);
    int length;
    // A list that filled the buffer may have been cut: ask again with more room.
    while ((length = profile::GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(),
                                                      int(buffer.size()), HostPath())) >= int(buffer.size()) - 2)
        buffer.resize(buffer.size() * 2);
    std::vector<std::string> names;
    for (const char* entry = buffer.data(); *entry; entry += names.back().size() + 1)
        names.emplace_back(entry);
    return names;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    Check(profile::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), HostPath()));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(const std::string& section)
{
    Check(profile::WritePrivateProfileString(section.c_str(), nullptr, nullptr, HostPath()));
}

void TIniFile::Check(int written) const
{
    if (!written)
        throw Exception("Unable to write to " + m_fileName);
}

} // namespace vcl
