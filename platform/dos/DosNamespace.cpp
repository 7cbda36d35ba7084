/*
 * Maps DOS paths to host paths and back, and chooses the prefix folder that C: lies in. A path
 * going to the host is parsed, completed from the process's current directory when it is relative,
 * placed on its drive's folder and matched one component at a time through the directory cache;
 * the way back asks the drive table which drive holds the path. The Windows directory is set up
 * last in the constructor, because that step already maps paths through this object.
 */
#include "platform/dos/DosNamespace.h"

#include "platform/dos/DosPath.h"
#include "platform/dos/PrefixSetup.h"

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace dos {

namespace {

std::filesystem::path Absolute(std::filesystem::path path)
{
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

// An unset or empty HOME falls back to the user database. An empty result means neither named a
// folder, and DefaultPrefix hands that emptiness on.
std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

} // namespace

// Members are initialised in the order the class declares them, and that order matters: the
// folders are created before the drive table, which can resolve symbolic links only in folders
// that exist.
DosNamespace::DosNamespace(std::filesystem::path prefix)
    : m_prefix(prefix.empty() ? prefix : Absolute(std::move(prefix)))
    , m_prefixError(PrefixSetup::CreateFolders(m_prefix))
    , m_drives(m_prefix)
{
    if (m_prefixError.empty())
        m_prefixError = PrefixSetup::CreateWindowsDirectory(*this);
    if (!m_prefixError.empty())
        std::cerr << "tessaly: cannot set up the prefix " << m_prefix.string() << ": " << m_prefixError << '\n';
}

std::filesystem::path DosNamespace::DefaultPrefix()
{
    if (const char* prefix = std::getenv("TESSALY_PREFIX"); prefix && *prefix)
        return prefix;
    // A relative XDG_DATA_HOME is ignored and the home folder used instead.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "tessaly";
    const auto home = HomeFolder();
    return home.empty() ? home : home / ".local" / "share" / "tessaly";
}

std::optional<std::filesystem::path> DosNamespace::ToHost(std::string_view dosPath) const
{
    auto path = DosPath::Parse(dosPath);
    if (!path)
        return std::nullopt;
    if (!path->IsAbsolute()) {
        const auto base = DosPath::Parse(CurrentDirectory());
        if (!base)
            return std::nullopt;
        path = path->Against(*base);
    }
    const auto* root = m_drives.Root(path->Drive());
    if (!root)
        return std::nullopt;
    std::filesystem::path host = *root;
    // Once a component is missing nothing below it exists, so the rest is kept as written.
    bool looking = true;
    for (const auto& component : path->Components()) {
        std::optional<std::string> found;
        if (looking)
            found = m_cache.Find(host, component);
        // For "C:\windows\new\a.txt" where only WINDOWS exists, the first component takes its host
        // spelling, "new" is not found, and "a.txt" is then joined without a lookup.
        looking = found.has_value();
        host /= found ? *found : component;
    }
    return host;
}

std::string DosNamespace::ToDos(const std::filesystem::path& hostPath) const
{
    const auto location = m_drives.Locate(Absolute(hostPath));
    if (!location)
        return {};
    std::string text{location->drive, ':', '\\'};
    bool first = true;
    for (const auto& component : location->below) {
        if (component.empty())
            continue;
        if (!first)
            text += '\\';
        text += component.native();
        first = false;
    }
    return text;
}

bool DosNamespace::FileExists(std::string_view dosPath) const
{
    const auto host = ToHost(dosPath);
    std::error_code ec;
    return host && std::filesystem::is_regular_file(*host, ec);
}

std::string DosNamespace::CurrentDirectory() const
{
    std::error_code ec;
    const auto cwd = std::filesystem::current_path(ec);
    return ec ? std::string() : ToDos(cwd);
}

std::optional<std::filesystem::path> DosNamespace::ProfilePath(std::string_view name) const
{
    if (name.empty())
        return std::nullopt;
    // "D:X.INI" holds no separator but names a drive, so it is not bare and must not be put below
    // the Windows directory.
    const bool bare = name.find_first_of("\\/") == std::string_view::npos
        && !(name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':');
    if (bare)
        return ToHost(WindowsDirectory() + "\\" + std::string(name));
    return ToHost(name);
}

} // namespace dos
