#pragma once
// The DOS view of the host's files: drive letters mapped to host folders, DOS paths in both
// directions, and case-insensitive lookup of every path component as DOS does.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class DosNamespace {
public:
    // Uses (and on first use populates) the given prefix: C: is prefix/drive_c, Z: is /,
    // further drives come from the prefix's host configuration.
    explicit DosNamespace(std::filesystem::path prefix);

    // The process-wide namespace, made on first use from $TESSALY_PREFIX or
    // ~/.local/share/tessaly.
    static DosNamespace& Current();
    static void SetCurrent(std::unique_ptr<DosNamespace> ns);
    static std::filesystem::path DefaultPrefix();

    const std::filesystem::path& Prefix() const { return m_prefix; }

    // "C:\WINDOWS\WIN.INI" -> the host path, each existing component matched without case;
    // components that do not exist are kept as written. Relative paths start at the current
    // directory. nullopt for an unmapped drive.
    std::optional<std::filesystem::path> ToHost(std::string_view dosPath) const;
    // The host path in DOS form, on the drive whose folder holds it most closely.
    std::string ToDos(const std::filesystem::path& hostPath) const;
    bool FileExists(std::string_view dosPath) const;
    // The process's current directory as a DOS path.
    std::string CurrentDirectory() const;
    static std::string WindowsDirectory() { return "C:\\WINDOWS"; }
    // A profile name as the profile functions take it: a bare name lives in the Windows directory.
    std::optional<std::filesystem::path> ProfilePath(std::string_view name) const;

private:
    // ... implementation-defined members (drive table, per-directory lookup cache)
    std::filesystem::path m_prefix;
};

} // namespace dos
