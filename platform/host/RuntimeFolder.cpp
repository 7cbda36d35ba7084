#include "platform/host/RuntimeFolder.h"

#include "platform/LogCategories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

// The base-directory rules: a real folder (not a link someone could point elsewhere) owned by
// uid with access mode 0700. It is not ours to change, so a looser one is not tightened.
bool IsUsersRuntimeDir(const std::filesystem::path& folder, uid_t uid)
{
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        if (errno != ENOENT)
            qCWarning(lcRuntime) << "XDG_RUNTIME_DIR" << folder.c_str() << ":" << std::strerror(errno) << ": not used";
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        qCWarning(lcRuntime) << "XDG_RUNTIME_DIR" << folder.c_str() << "is not a folder of its own: not used";
        return false;
    }
    if (status.st_uid != uid || (status.st_mode & 0777) != 0700) {
        qCWarning(lcRuntime) << "XDG_RUNTIME_DIR" << folder.c_str() << "belongs to uid" << status.st_uid << "with mode"
                             << QByteArray::number(status.st_mode & 07777, 8).constData() << ": not used";
        return false;
    }
    return true;
}

} // namespace

// A relative or empty value counts as unset and the next source is tried. An empty result leaves
// ChooseRuntimeFolder without its last fallback.
std::filesystem::path CacheHome()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return cache;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache";
    if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir && *user->pw_dir == '/')
        return std::filesystem::path(user->pw_dir) / ".cache";
    return {};
}

bool MakePrivateFolder(const std::filesystem::path& folder, uid_t uid)
{
    // mkdir makes one level only. EEXIST is let through because the checks below judge whatever
    // already has the name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        qCWarning(lcRuntime) << "cannot make" << folder.c_str() << ":" << std::strerror(errno);
        return false;
    }
    // lstat: a link planted at the name would lead to a folder someone else chose.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        qCWarning(lcRuntime) << folder.c_str() << "is not a folder of its own";
        return false;
    }
    // An owned folder of mode 0755 passes here and is narrowed to 0700 below; 0775 is refused,
    // since its group could already have put entries there.
    if (status.st_uid != uid || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        qCWarning(lcRuntime) << folder.c_str() << "belongs to uid" << status.st_uid << "with mode"
                             << QByteArray::number(status.st_mode & 07777, 8).constData() << ": not used";
        return false;
    }
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

std::optional<std::filesystem::path> ChooseRuntimeFolder(const char* xdgRuntimeDir, const std::filesystem::path& tmpRoot,
                                                         const std::filesystem::path& cacheHome, uid_t uid)
{
    if (xdgRuntimeDir && *xdgRuntimeDir) {
        const std::filesystem::path folder(xdgRuntimeDir);
        if (folder.is_absolute() && IsUsersRuntimeDir(folder, uid))
            return folder;
    }
    const auto id = std::to_string(uid);
    const auto shared = tmpRoot / ("tessaly-" + id);
    if (MakePrivateFolder(shared, uid))
        return shared;
    if (cacheHome.empty() || !cacheHome.is_absolute()) {
        qCWarning(lcRuntime) << "no cache folder for a private runtime folder: no runtime folder";
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(cacheHome / "tessaly", error);
    const auto own = cacheHome / "tessaly" / ("runtime-" + id);
    if (!MakePrivateFolder(own, uid))
        return std::nullopt;
    qCWarning(lcRuntime) << "using" << own.c_str() << "as the runtime folder instead of" << shared.c_str();
    return own;
}

std::optional<std::filesystem::path> RuntimeFolder()
{
    return ChooseRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"), "/tmp", CacheHome(), ::geteuid());
}

} // namespace host
