/*
 * Finds wine, builds the environment it starts with, ties its Windows directory to ours and tells
 * which imported 16-bit module a program would lack. The class holds no state, so nothing found in
 * one call is kept here for the next. The module check reads the import names from the program
 * file, tries the program's and the Windows folders, and only then the runner's own. Module names
 * are compared in upper case, so the ending and rename tables must stay in upper case.
 */
#include "platform/win/WindowsRunner.h"

#include "platform/LogCategories.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/RegularFile.h"
#include "platform/win/NeModuleReferences.h"
#include "platform/win/ProgramLocator.h"

#include <algorithm>
#include <array>
#include <span>

namespace win {

namespace {

constexpr const char* kRunner = "wine";
constexpr const char* kRunnerRegistry = "system.reg";
constexpr const char* kRunnerWindows = "drive_c/windows";
// A saver module is small; a larger file is read no further than its tables need.
constexpr std::size_t kModuleReadLimit = 16 << 20;
// The file endings Windows loads an imported module from.
constexpr std::array<const char*, 3> kModuleEndings = {".DLL", ".EXE", ".DRV"};
// Where the runner's installations keep their 16-bit modules, below the folder above its bin/.
constexpr std::array<const char*, 3> kRunnerModuleFolders = {
    "lib/i386-linux-gnu/wine/i386-windows", "lib/wine/i386-windows", "lib32/wine/i386-windows"};
// The 16-bit module files end so ("krnl386.exe16"); the kernel's file is not named after it.
constexpr std::string_view kSixteenBit = "16";
constexpr std::pair<std::string_view, std::string_view> kRenamedModules[] = {{"KRNL386", "KERNEL"}};

} // namespace

std::optional<std::filesystem::path> WindowsRunner::Program() { return ProgramLocator::OnPath(kRunner); }

host::StartSetting WindowsRunner::Setting(const std::filesystem::path& prefix)
{
    return {{"WINEPREFIX=" + prefix.string(), "WINEDEBUG=-all",
             // No desktop menu entries of its own, and no offer to download parts it lacks.
             "WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree,mshtml="},
            prefix / "runner.log"};
}

bool WindowsRunner::Prepared(const std::filesystem::path& prefix)
{
    // The Windows name alone proves nothing, since ShareWindowsDirectory can make it before the
    // runner has ever started. A path that cannot be examined counts as absent.
    std::error_code ec;
    return std::filesystem::exists(prefix / kRunnerRegistry, ec) && std::filesystem::exists(prefix / kRunnerWindows, ec);
}

bool WindowsRunner::ShareWindowsDirectory(const std::filesystem::path& prefix, const std::filesystem::path& windows)
{
    const auto runnerWindows = prefix / kRunnerWindows;
    std::error_code ec;
    if (std::filesystem::exists(runnerWindows, ec)) {
        // A link made by an earlier call passes here, because equivalent compares the folders
        // reached and not their spelling.
        if (std::filesystem::equivalent(runnerWindows, windows, ec))
            return true;
        qCWarning(lcProcess) << "the runner's Windows directory" << runnerWindows.c_str() << "is not ours," << windows.c_str();
        return false;
    }
    // The link holds only the last name, as in windows -> WINDOWS, so it resolves within drive_c
    // and survives a move of the prefix; our directory must therefore lie directly in drive_c.
    std::filesystem::create_directory_symlink(windows.filename(), runnerWindows, ec);
    if (ec)
        qCWarning(lcProcess) << "cannot point" << runnerWindows.c_str() << "at" << windows.c_str() << ":"
                             << ec.message().c_str();
    return !ec;
}

std::string WindowsRunner::MissingModule(const std::filesystem::path& program, const std::filesystem::path& windows)
{
    dos::RegularFile file = dos::RegularFile::Open(program);
    const std::optional<std::string> bytes = file.IsOpen() ? file.ReadAll(kModuleReadLimit) : std::nullopt;
    // An unreadable file gives the same empty answer as one that lacks nothing, so an empty result
    // does not prove that the program can run.
    if (!bytes)
        return {};
    const auto modules = NeModuleReferences::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!modules)
        return {};
    const std::filesystem::path folders[] = {program.parent_path(), windows, windows / "SYSTEM"};
    std::vector<std::string> provided;
    for (const std::string& module : *modules) {
        if (std::any_of(std::begin(folders), std::end(folders), [&](const auto& f) { return FoundIn(f, module); }))
            continue;
        // Listed at the first module the folders lack, and at most once: if the list stays empty,
        // the search below fails and the function returns.
        if (provided.empty())
            provided = RunnerModules();
        if (std::find(provided.begin(), provided.end(), dos::FoldCase(module)) == provided.end())
            return module;
    }
    return {};
}

bool WindowsRunner::FoundIn(const std::filesystem::path& folder, const std::string& module)
{
    std::error_code ec;
    // The folder is listed because host names may be in any case: SHELL matches both shell.dll and
    // Shell.DLL. A folder that cannot be opened yields no entries.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = dos::FoldCase(entry.path().filename().string());
        for (const char* ending : kModuleEndings)
            if (name == dos::FoldCase(module) + ending && entry.is_regular_file(ec))
                return true;
    }
    return false;
}

std::vector<std::string> WindowsRunner::RunnerModules()
{
    std::vector<std::string> modules;
    const auto runner = Program();
    if (!runner)
        return modules;
    std::error_code ec;
    // Links are resolved first, so that a linked program leads to its real installation;
    // /opt/wine/bin/wine gives /opt/wine.
    const std::filesystem::path root = std::filesystem::weakly_canonical(*runner, ec).parent_path().parent_path();
    for (const char* folder : kRunnerModuleFolders) {
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(kSixteenBit))
                continue;
            // The stem drops only the last ending: krnl386.exe16 becomes KRNL386, which the table
            // turns into KERNEL.
            std::string module = dos::FoldCase(entry.path().stem().string());
            for (const auto& [file, name16] : kRenamedModules)
                if (module == file)
                    module = name16;
            modules.push_back(std::move(module));
        }
    }
    if (modules.empty())
        qCWarning(lcProcess) << "the runner" << runner->c_str() << "keeps no 16-bit modules where they are looked for";
    return modules;
}

} // namespace win
