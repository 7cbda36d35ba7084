#pragma once
// The DOS view of the host's files: drive letters mapped to host folders, DOS paths in both
// directions, and case-insensitive lookup of every path component as DOS does.
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DriveTable.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class DosNamespace {
public:
    // Uses (and on first use populates) the given prefix: C: is prefix/drive_c, Z: is /,
    // further drives come from the prefix's host configuration. A prefix that cannot be made
    // is reported on stderr and in PrefixError(); the namespace still maps paths.
    explicit DosNamespace(std::filesystem::path prefix);

    // $TESSALY_PREFIX, else $XDG_DATA_HOME/tessaly, else ~/.local/share/tessaly.
    static std::filesystem::path DefaultPrefix();

    const std::filesystem::path& Prefix() const { return m_prefix; }
    // Why the prefix could not be populated; empty when it is usable.
    const std::string& PrefixError() const { return m_prefixError; }

    // "C:\WINDOWS\WIN.INI" -> the host path, each existing component matched without case;
    // components that do not exist are kept as written. Relative paths start at the current
    // directory. nullopt for an unmapped drive, an empty or UNC path.
    std::optional<std::filesystem::path> ToHost(std::string_view dosPath) const;
    // The host path in DOS form, on the drive whose folder holds it most closely; empty when
    // no drive holds it.
    std::string ToDos(const std::filesystem::path& hostPath) const;
    bool FileExists(std::string_view dosPath) const;
    // The process's current directory as a DOS path; empty when it has none.
    std::string CurrentDirectory() const;
    static std::string WindowsDirectory() { return "C:\\WINDOWS"; }
    // A profile name as the profile functions take it: a bare name lives in the Windows directory.
    std::optional<std::filesystem::path> ProfilePath(std::string_view name) const;

    // The mapped drive letters, upper case, in order; and the host folder of one of them.
    std::vector<char> Drives() const { return m_drives.Letters(); }
    const std::filesystem::path* DriveRoot(char letter) const { return m_drives.Root(letter); }

private:
    std::filesystem::path m_prefix;
    std::string m_prefixError;
    DriveTable m_drives;
    mutable DirectoryCache m_cache;
};

} // namespace dos
