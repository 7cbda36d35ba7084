/*
 * Turns the DOS file name of each private-profile call into a host path, through the current
 * context's DOS namespace, and hands the call to the profile namespace. A name that cannot be
 * mapped goes on as an empty path, so the profile functions are still called and give the answer.
 */
#include "platform/win/Profile.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/profile/ProfileFunctions.h"

#include <filesystem>

namespace win {

namespace {

// The host file of a profile name; an empty path, which no file has, when it cannot be mapped.
std::filesystem::path HostPathOf(const char* file)
{
    // A null or empty name ends here without the warning, which is for names that were given but
    // map to nothing.
    if (!file || !*file)
        return {};
    auto path = platform::PlatformContext::Current().Dos().ProfilePath(file);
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
    // The write also passes on the name as the caller spelled it, which the two reading calls do
    // not.
    return profile::WritePrivateProfileString(section, key, value, HostPathOf(file), file);
}

} // namespace win
