#pragma once
// A program group as the server offers it, whatever it was read from: its items carry the
// fields of an item line, with DOS paths.
#include <cstdint>
#include <string>
#include <vector>

namespace progman {

struct ProgramItem {
    std::string title;
    std::string commandLine;
    std::string directory;
    std::string iconPath;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t iconIndex = 0;
    std::uint16_t hotkey = 0;
    bool minimize = false;
};

struct ProgramGroup {
    std::string name;
    // The DOS path of the group file; empty for a group that has none.
    std::string groupFile;
    // The group window's show command (SW_SHOWNORMAL and so on).
    std::uint16_t showCommand = 1;
    std::vector<ProgramItem> items;
};

} // namespace progman
