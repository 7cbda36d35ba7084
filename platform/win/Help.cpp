#include "platform/win/Help.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

namespace {

constexpr const char* kViewer = "winhelp";

// The build and the install put the viewer and the help file beside the program.
std::filesystem::path ProgramFolder()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

std::optional<std::filesystem::path> ExistingFile(const dos::DosNamespace& ns, const std::string& dosPath)
{
    return ns.FileExists(dosPath) ? ns.ToHost(dosPath) : std::nullopt;
}

std::optional<std::filesystem::path> FindHelpFile(std::string_view name, const std::filesystem::path& programFolder)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    if (name.find_first_of("\\/:") != std::string_view::npos)
        return ExistingFile(ns, std::string(name));
    if (auto found = ExistingFile(ns, dos::DosNamespace::WindowsDirectory() + "\\" + std::string(name)))
        return found;
    if (programFolder.empty())
        return std::nullopt;
    const std::string folder = ns.ToDos(programFolder);
    if (!folder.empty())
        return ExistingFile(ns, folder + "\\" + std::string(name));
    // No drive reaches the program's folder: only the exact spelling can be found there.
    std::error_code ec;
    const auto exact = programFolder / std::string(name);
    return std::filesystem::is_regular_file(exact, ec) ? std::optional(exact) : std::nullopt;
}

} // namespace

BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data)
{
    (void)owner; // the viewer is a program of its own, not a window of the caller's
    if (command == HELP_QUIT)
        return TRUE;
    if (command != HELP_CONTEXT && command != HELP_CONTENTS)
        return FALSE;
    if (!helpFile || !*helpFile)
        return FALSE;
    const auto programFolder = ProgramFolder();
    const auto file = FindHelpFile(helpFile, programFolder);
    if (!file || programFolder.empty())
        return FALSE;

    std::vector<std::string> argv{(programFolder / kViewer).string()};
    if (command == HELP_CONTEXT)
        argv.insert(argv.end(), {"-n", std::to_string(data)});
    argv.push_back(file->string());
    auto& programs = platform::PlatformContext::Current().Host().Programs();
    return programs.StartProcess(argv, file->parent_path(), {}) != 0 ? TRUE : FALSE;
}

} // namespace win
