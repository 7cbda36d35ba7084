#pragma once
// Where a program or document named on a command line is, searched as Windows searches: a
// path as given, a bare name in the start folder, then in the Windows directory, then in the
// host's PATH (whose folders are host folders).
#include "platform/types/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct LocatedFile {
    std::filesystem::path path; // empty when not found
    HANDLE error = 0;           // then ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND
};

class ProgramLocator {
public:
    // dosFolder is the absolute DOS folder the program is to start in, or empty. A name without
    // an extension is also tried with ".EXE" in DOS folders, as Windows does.
    static LocatedFile Locate(std::string_view file, const std::string& dosFolder);
    // An executable regular file named exactly `name` in a folder of $PATH.
    static std::optional<std::filesystem::path> OnPath(std::string_view name);
    // The folders of $PATH in order, empty entries left out.
    static std::vector<std::filesystem::path> PathFolders();

private:
    static std::optional<std::filesystem::path> InDosFolder(const std::string& dosFolder, std::string_view name);
    static LocatedFile AtPath(std::string_view file, const std::string& dosFolder);
};

} // namespace win
