#pragma once
// What ShellExecute and WinExec do once the command is in words: find the file, decide what it
// is and start it through the host, always from an argument vector.
#include "platform/types/WinTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ShellLauncher {
public:
    // Opens `file` with the words as its arguments, starting in the DOS folder `directory`
    // (empty: the current one). ShellExecute's answer.
    static HINSTANCE Open(std::string_view file, const std::vector<std::string>& words, std::string_view directory);

    // A module file ending in .SCR that is not one of our built-in savers' files.
    static bool IsRunnerSaver(const std::filesystem::path& path);

private:
    enum class FileKind {
        Folder,
        DesktopEntry,
        LinuxProgram,  // an ELF file or a #! script that we may run
        NotPermitted,  // one of those without permission to run it, or a file we cannot read
        WindowsProgram, // MZ, or an extension WIN.INI lists as a program's
        Document,
    };

    static FileKind KindOf(const std::filesystem::path& path);
    static HINSTANCE Start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                           const std::filesystem::path& module);
    // Our built-in savers' module files run our saver program, other screen savers run
    // through the Windows runner when it is installed; other Windows programs are refused.
    static HINSTANCE OpenWindowsProgram(const std::filesystem::path& program, const std::vector<std::string>& words,
                                        const std::string& dosFolder, const std::filesystem::path& hostFolder);
    // In the Windows directory, with the words as the saver reads them (DOS paths stay DOS
    // paths): once every module it imports is found, and once the runner's prefix is prepared.
    static HINSTANCE OpenWithRunner(const std::filesystem::path& program, const std::vector<std::string>& words);
    static HINSTANCE StartWithRunner(const std::vector<std::string>& argv, const std::filesystem::path& program);
    static HINSTANCE OpenDocument(const std::filesystem::path& document, const std::filesystem::path& folder);
    static std::vector<std::string> HostArguments(const std::vector<std::string>& words, const std::string& dosFolder);
};

} // namespace win
