#pragma once
// Folders of the DOS namespace as the file pane lists them: the folder in its DOS spelling, the
// rows of the directory list, and the files that match a mask.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DirectoryRow {
    std::string name; // "C:\" for the root, else the folder's own name
    std::string path; // the full DOS path
    int depth = 0;
    bool open = false; // the folder itself or one above it, not one of its subfolders
};

class DosFolder {
public:
    // "c:\windows\." -> "C:\WINDOWS", the names spelt as they are on the host; nullopt when the
    // path names no existing folder.
    static std::optional<std::string> Resolve(std::string_view dosPath);
    // The root and every folder down to this one, open, then its subfolders, closed.
    static std::vector<DirectoryRow> TreeRows(const std::string& folder);
    static std::vector<std::string> Subfolders(const std::string& folder);
    // The files of the folder whose names match the mask, sorted without case.
    static std::vector<std::string> Files(const std::string& folder, std::string_view mask);
    // A DOS wildcard match without case: "*" any run, "?" one character, "*.*" everything.
    static bool MatchesMask(std::string_view name, std::string_view mask);
    // The folder's path with the name below it.
    static std::string Join(const std::string& folder, const std::string& name);
    // A name as the Windows 3.1 lists show it: ASCII letters in lower case.
    static std::string Shown(std::string_view name);
};

} // namespace dos
