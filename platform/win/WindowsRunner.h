#pragma once
// The Windows runner (wine, with its 32-bit part) that runs the screen savers that are not our
// own. Its prefix is this system's prefix: the runner's drive C: is our drive_c and its Windows
// directory our C:\WINDOWS, so both read and write the same WIN.INI, SYSTEM.INI and CONTROL.INI.
#include "platform/host/Processes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace win {

class WindowsRunner {
public:
    // The runner on $PATH; nullopt when it is not installed.
    static std::optional<std::filesystem::path> Program();
    // How the runner starts: on the prefix, its debug channels quiet, no menu entries or
    // downloads of its own, its output kept in the prefix's runner.log rather than in ours.
    static host::StartSetting Setting(const std::filesystem::path& prefix);
    // Whether the runner has set up its part of the prefix over our Windows directory.
    static bool Prepared(const std::filesystem::path& prefix);
    // Points the runner's own name for the Windows directory at ours when they differ in case
    // (the runner makes "windows", ours may be "WINDOWS"); false when it names another folder.
    static bool ShareWindowsDirectory(const std::filesystem::path& prefix, const std::filesystem::path& windows);
    // The first module the NE module file imports that is found nowhere Windows looks (the
    // file's folder, the Windows directory, its SYSTEM folder) and that the runner does not
    // provide; empty when every one is found or the file is no NE module.
    static std::string MissingModule(const std::filesystem::path& program, const std::filesystem::path& windows);

private:
    static bool FoundIn(const std::filesystem::path& folder, const std::string& module);
    // The runner's own 16-bit modules, by module name in upper case.
    static std::vector<std::string> RunnerModules();
};

} // namespace win
