/*
 * Reads and writes INI entries through the profile functions, against a host path that HostPath
 * resolves from the program's name for the file and then keeps. ReadBool builds on ReadInteger and
 * that on ReadString, while the typed writes turn their value into text for WriteString. Write
 * results pass through Check, which turns a refusal into an exception.
 */
#include "platform/vcl/TIniFile.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/profile/ProfileFunctions.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Profile.h"

#include <optional>
#include <string_view>

namespace vcl {

namespace {

constexpr int kTextBuffer = 256;
// Room for the usual sections; a list that fills it is asked for again with more room.
constexpr int kFirstListBuffer = 8192;

} // namespace

TIniFile::TIniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

const std::filesystem::path& TIniFile::HostPath() const
{
    // The same lookup as the win functions; an empty path, which no file has, when unmapped.
    if (!m_hostPath) {
        std::optional<std::filesystem::path> found;
        if (!m_fileName.empty())
            found = platform::PlatformContext::Current().Dos().ProfilePath(m_fileName);
        // An unmapped name is stored too, so this object does not repeat a failed lookup.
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
    // The empty default makes an absent key look like text that is no number, so both cases end in
    // defaultValue.
    const auto number = StrToInt(ReadString(section, key, ""));
    if (!number)
        return defaultValue;
    // A stored 40000 comes back as -25536, although WriteInteger takes and writes a full int.
    return Low16(*number);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const
{
    // The default travels as 1 or 0 through the same test; a stored 2 or -1 counts as true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<char> buffer(kFirstListBuffer);
    // With 8192 bytes, a length of 8190 or more counts as full: two bytes go to the NULs that end
    // the last name and the list.
    int length;
    // A list that filled the buffer may have been cut: ask again with more room.
    while ((length = profile::GetPrivateProfileString(section.c_str(), nullptr, "", buffer.data(),
                                                      int(buffer.size()), HostPath())) >= int(buffer.size()) - 2)
        buffer.resize(buffer.size() * 2);
    std::vector<std::string> names;
    // Names lie back to back, each ended by a NUL, and an empty one ends the list, so each step
    // skips the name and its NUL.
    for (const char* entry = buffer.data(); *entry; entry += names.back().size() + 1)
        names.emplace_back(entry);
    return names;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    Check(profile::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), HostPath(),
                                             m_fileName.c_str()));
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
    Check(profile::WritePrivateProfileString(section.c_str(), nullptr, nullptr, HostPath(), m_fileName.c_str()));
}

void TIniFile::Check(int written) const
{
    if (!written)
        throw Exception("Unable to write to " + m_fileName);
}

} // namespace vcl
