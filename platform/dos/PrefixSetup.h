#pragma once
// The first-use content of a prefix: its folders, the host configuration template and the
// Windows directory's WIN.INI and SYSTEM.INI, and the built-in screen savers' module files. Files
// that exist (in any case) are left alone.
#include <filesystem>
#include <string>

namespace dos {

class DosNamespace;

class PrefixSetup {
public:
    // The prefix folder, drive_c and a commented tessaly.ini; the reason on failure, else empty.
    static std::string CreateFolders(const std::filesystem::path& prefix);
    // C:\WINDOWS with WIN.INI and SYSTEM.INI, looked up without case through the namespace.
    static std::string CreateWindowsDirectory(const DosNamespace& ns);

private:
    // The module files the build put in the running program's folder's "savers" folder.
    static std::string CopyBuiltinSavers(const DosNamespace& ns);
    static std::string WinIniText();
    static std::string SystemIniText();
    static std::string ConfigText();
    // Writes a file that does not exist yet, whole or not at all, never replacing one.
    static std::string WriteNew(const std::filesystem::path& path, const std::string& bytes);
    static std::string WriteInPlace(const std::filesystem::path& path, const std::string& bytes);
};

} // namespace dos
