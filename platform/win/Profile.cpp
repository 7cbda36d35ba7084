/*
 * Maps the profile name to a host file and hands the work to the functions of the profile
 * namespace. Reads end there; a successful write also goes to NoteProfileWrite, which tells the
 * host's sound code when the [sounds] section of WIN.INI has changed.
 */
#include "platform/win/Profile.h"

#include "platform/LogCategories.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Sound.h"
#include "platform/profile/ProfileFunctions.h"

#include <filesystem>

namespace win {

namespace {

// The host file of a profile name; an empty path, which no file has, when it cannot be mapped.
std::filesystem::path HostPathOf(const char* file)
{
    if (!file || !*file)
        return {};
    // A name that cannot be mapped is logged but is no error here: the caller goes on with the
    // empty path.
    auto path = dos::DosNamespace::Current().ProfilePath(file);
    if (!path)
        qCWarning(lcProfile) << "profile" << file << "names no host file";
    return path.value_or(std::filesystem::path());
}

} // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                            int size, const char* file)
{
    return profile::GetPrivateProfileString(section, key, defaultValue, buffer, size, HostPathOf(file));
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file)
{
    return profile::GetPrivateProfileInt(section, key, defaultValue, HostPathOf(file));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
    const std::filesystem::path path = HostPathOf(file);
    const BOOL written = profile::WritePrivateProfileString(section, key, value, path, file);
    // A refused write changes nothing the host would have to follow.
    if (written)
        NoteProfileWrite(section, path);
    return written;
}

void NoteProfileWrite(const char* section, const std::filesystem::path& hostFile)
{
    // Both sides are folded, so "[Sounds]" matches too. The null test must precede the folding.
    if (!section || dos::FoldCase(section) != dos::FoldCase("sounds") || hostFile.empty())
        return;
    // Both paths come from the same mapping, so they can be compared directly; when win.ini has no
    // host path, nothing matches.
    if (hostFile == dos::DosNamespace::Current().ProfilePath("win.ini"))
        host::Sound::Current().EventSoundsChanged();
}

} // namespace win
