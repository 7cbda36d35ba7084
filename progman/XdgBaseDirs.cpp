/*
 * Reads the XDG variables into an object that later changes of the environment do not touch. The
 * home folder is settled first, because the default data and configuration homes are built on it;
 * without one, these two stay empty unless their own variables hold an absolute path.
 */
#include "progman/XdgBaseDirs.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace progman {

namespace {

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

std::filesystem::path OneFolder(const char* name, const std::filesystem::path& fallback)
{
    const char* value = std::getenv(name);
    return value && *value == '/' ? std::filesystem::path(value) : fallback;
}

std::vector<std::filesystem::path> FolderList(const char* name, std::string_view fallback)
{
    const char* value = std::getenv(name);
    // Only an unset or empty variable takes the fallback. "share:/opt/share" gives /opt/share
    // alone, and "share" gives an empty list, not the default.
    std::string_view list = value && *value ? std::string_view(value) : fallback;
    std::vector<std::filesystem::path> folders;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (!entry.empty() && entry.front() == '/')
            folders.emplace_back(entry);
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return folders;
}

} // namespace

XdgBaseDirs XdgBaseDirs::FromEnvironment()
{
    XdgBaseDirs dirs;
    dirs.m_home = HomeFolder();
    // An empty home is passed on as it is: joined with .local/share it would become a path
    // relative to the current folder.
    dirs.m_dataHome = OneFolder("XDG_DATA_HOME", dirs.m_home.empty() ? dirs.m_home : dirs.m_home / ".local/share");
    dirs.m_dataDirs = FolderList("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    dirs.m_configHome = OneFolder("XDG_CONFIG_HOME", dirs.m_home.empty() ? dirs.m_home : dirs.m_home / ".config");
    dirs.m_configDirs = FolderList("XDG_CONFIG_DIRS", "/etc/xdg");
    return dirs;
}

std::vector<std::filesystem::path> XdgBaseDirs::DataSearchPath() const
{
    std::vector<std::filesystem::path> path;
    if (!m_dataHome.empty())
        path.push_back(m_dataHome);
    path.insert(path.end(), m_dataDirs.begin(), m_dataDirs.end());
    return path;
}

} // namespace progman
