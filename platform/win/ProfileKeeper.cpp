/*
 * Takes the texts of profile files and later compares them, key by key, with the files as they are
 * then. Keep has to run before the other program starts and Restore after it has ended, with
 * m_kept carrying the texts between them. Only keys of the kept text are visited, so keys the
 * program added stay.
 */
#include "platform/win/ProfileKeeper.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/win/Profile.h"

namespace win {

namespace {

// Profile files are small; a larger one is not kept.
constexpr std::size_t kMaxText = 4 << 20;

std::string TextOf(const std::string& file)
{
    const auto path = platform::PlatformContext::Current().Dos().ProfilePath(file);
    dos::RegularFile opened = path ? dos::RegularFile::Open(*path) : dos::RegularFile::Open({});
    return opened.IsOpen() ? opened.ReadAll(kMaxText).value_or(std::string()) : std::string();
}

} // namespace

void ProfileKeeper::Keep(const std::vector<std::string>& files)
{
    m_kept.clear();
    for (const std::string& file : files)
        m_kept.emplace_back(file, TextOf(file));
}

int ProfileKeeper::Restore()
{
    int written = 0;
    for (const auto& [file, text] : m_kept) {
        const profile::ProfileDocument before(text);
        const profile::ProfileDocument after(TextOf(file));
        for (const std::string_view section : before.SectionNames()) {
            for (const std::string_view key : before.KeyNames(section)) {
                const auto value = before.Value(section, key);
                // A key that went has no value in the new text, which also counts as a difference:
                // with shell=a kept, both shell=b and a missing shell are written back as shell=a.
                if (!value || after.Value(section, key) == value)
                    continue;
                // A string_view need not end in a NUL, which the profile function's parameters
                // require.
                const std::string s(section), k(key), v(*value);
                qCInfo(lcProcess) << "keeping" << file.c_str() << "[" << s.c_str() << "]" << k.c_str() << "=" << v.c_str();
                if (WritePrivateProfileString(s.c_str(), k.c_str(), v.c_str(), file.c_str()))
                    ++written;
            }
        }
    }
    m_kept.clear();
    return written;
}

} // namespace win
