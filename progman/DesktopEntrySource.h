#pragma once
// Program groups made from the desktop's application entries: the .desktop files under each
// data folder's applications/ (an entry's desktop-file id is its path below that folder with
// "/" as "-", and the first data folder with an id shadows the later ones), grouped by their
// first main category. An item starts its entry file, so that the application gets every
// argument of its Exec line; its icon is the theme's file for the entry's Icon.
#include "progman/ProgramGroup.h"
#include "progman/XdgBaseDirs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace progman {

class DesktopEntrySource {
public:
    DesktopEntrySource(XdgBaseDirs dirs, std::string iconTheme);

    // The groups in the order of the main categories, "Other" last; empty groups are left out.
    std::vector<ProgramGroup> Groups() const;
    // The entry file of each desktop-file id, in id order.
    std::vector<std::filesystem::path> EntryFiles() const;
    // The group name for an entry's categories: that of its first main category, else "Other".
    static std::string GroupName(const std::vector<std::string>& categories);

private:
    XdgBaseDirs m_dirs;
    std::string m_iconTheme;
};

} // namespace progman
