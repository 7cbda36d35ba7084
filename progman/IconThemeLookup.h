#pragma once
// Finds the file of a desktop entry's Icon through the XDG icon themes: the current theme, the
// themes it inherits and hicolor, in their 32, 48 and scalable folders, as png, svg or xpm,
// in ~/.icons and each data folder's icons/, then in the data folders' pixmaps/. An absolute
// Icon is a file already.
#include "progman/XdgBaseDirs.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace progman {

class IconThemeLookup {
public:
    // An empty theme name looks in hicolor alone.
    IconThemeLookup(const XdgBaseDirs& dirs, const std::string& themeName);

    std::optional<std::filesystem::path> Find(std::string_view icon);

    // The user's icon theme: gtk-icon-theme-name of gtk-3.0/settings.ini in the config folders,
    // else [Icons] Theme of kdeglobals; empty when neither names one.
    static std::string CurrentThemeName(const XdgBaseDirs& dirs);

private:
    struct Theme {
        // The theme's folders that hold 32, 48 and scalable icons, best first.
        std::vector<std::string> folders;
        std::vector<std::string> inherits;
    };

    std::optional<Theme> LoadTheme(const std::string& name) const;
    void AddToChain(const std::string& name, int depth);
    // Whether the folder holds a file of that name; each folder is listed once.
    bool Holds(const std::filesystem::path& folder, const std::string& file);

    std::vector<std::filesystem::path> m_iconBases;
    std::vector<std::filesystem::path> m_pixmapFolders;
    std::vector<std::pair<std::string, Theme>> m_chain;
    std::unordered_map<std::string, std::unordered_set<std::string>> m_listings;
};

} // namespace progman
