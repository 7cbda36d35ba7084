#pragma once
// The groups of a Windows 3.x Program Manager set-up in the Windows directory: the group files
// that PROGMAN.INI's [Groups] section names (Group1=C:\WINDOWS\MAIN.GRP ...), in the order of
// its Order key and then in file order, each read as a .GRP file.
#include "progman/ProgramGroup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace progman {

class ProgmanIniSource {
public:
    // True when the Windows directory holds PROGMAN.INI.
    static bool Present();
    // The groups whose files can be read; files that are missing or no group files are skipped.
    static std::vector<ProgramGroup> Groups();
    // PROGMAN.INI and the group files it names, as host paths; empty without PROGMAN.INI.
    static std::vector<std::filesystem::path> SourceFiles();

private:
    // The group files' DOS paths in the order Program Manager keeps its groups.
    static std::vector<std::string> GroupFiles();
    static std::optional<ProgramGroup> ReadGroupFile(const std::string& dosPath);
};

} // namespace progman
