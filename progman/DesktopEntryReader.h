#pragma once
// Reads one desktop entry (.desktop file) through GIO's GDesktopAppInfo, which applies the
// entry rules: Type=Application only, and no entry when its TryExec program is not found.
// Entries meant to stay out of menus (NoDisplay, Hidden, OnlyShowIn/NotShowIn for the current
// desktop) give nothing either.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct DesktopEntry {
    // The Name, in the user's language when the entry has it.
    std::string name;
    std::vector<std::string> categories;
    // The Icon value as written: an icon name or an absolute file.
    std::string icon;
    // The Path value: the folder to start the program in; empty when none.
    std::string workingDirectory;
};

class DesktopEntryReader {
public:
    static std::optional<DesktopEntry> ReadFile(const std::filesystem::path& path);
    // The same from the bytes of an entry, as a file would hold them.
    static std::optional<DesktopEntry> ReadData(std::string_view data);
};

} // namespace progman
