/*
 * Finds the image file for an icon name by searching the current theme, the themes it inherits
 * from, hicolor and last the pixmaps folders. The constructor fixes the search path: it lists the
 * base folders, then loads the themes into m_chain in the order Find will try them. Find walks
 * that chain and asks Holds, which remembers folder listings in m_listings, so that looking up
 * many icons does not probe the disk for every candidate name. CurrentThemeName reads the theme's
 * name from the desktop settings and is called before an object is made.
 */
#include "progman/IconThemeLookup.h"

#include <algorithm>
#include <array>
#include <glib.h>
#include <memory>

namespace progman {

namespace {

// In order of preference within one folder.
constexpr std::array<const char*, 3> kExtensions{".png", ".svg", ".xpm"};
constexpr const char* kFallbackTheme = "hicolor";
// Inheritance chains are short; a longer one is a loop or a broken theme.
constexpr int kMaxInheritDepth = 8;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// Gives null for a file that is missing, unreadable or malformed alike.
KeyFile LoadKeyFile(const std::filesystem::path& path)
{
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr))
        return nullptr;
    return file;
}

std::string GetString(GKeyFile* file, const char* group, const char* key)
{
    gchar* value = g_key_file_get_string(file, group, key, nullptr);
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

// Empty elements are dropped. A missing key gives null, which the loop condition and g_strfreev
// both accept.
std::vector<std::string> GetList(GKeyFile* file, const char* group, const char* key)
{
    std::vector<std::string> list;
    gsize length = 0;
    gchar** values = g_key_file_get_string_list(file, group, key, &length, nullptr);
    for (gsize i = 0; values && i < length; ++i)
        if (*values[i])
            list.emplace_back(values[i]);
    g_strfreev(values);
    return list;
}

int GetInteger(GKeyFile* file, const char* group, const char* key, int fallback)
{
    // The getter returns 0 on failure, so only the error tells a missing key from a written 0.
    GError* error = nullptr;
    const int value = g_key_file_get_integer(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

// A theme or icon name names one file or folder: nothing that could leave the folder.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

} // namespace

IconThemeLookup::IconThemeLookup(const XdgBaseDirs& dirs, const std::string& themeName)
{
    // Bases are searched in this order, so icons in the home folder come before the data folders'.
    if (!dirs.Home().empty())
        m_iconBases.push_back(dirs.Home() / ".icons");
    for (const auto& data : dirs.DataSearchPath()) {
        m_iconBases.push_back(data / "icons");
        m_pixmapFolders.push_back(data / "pixmaps");
    }
    if (IsPlainName(themeName))
        AddToChain(themeName, 0);
    // Comes last so that hicolor is tried after the named theme and its parents. If hicolor was
    // itself the named theme, AddToChain finds it already there.
    AddToChain(kFallbackTheme, 0);
}

std::optional<IconThemeLookup::Theme> IconThemeLookup::LoadTheme(const std::string& name) const
{
    // The first base with a readable index describes the theme; Find still looks for its images
    // under every base.
    for (const auto& base : m_iconBases) {
        const KeyFile index = LoadKeyFile(base / name / "index.theme");
        if (!index)
            continue;
        // Theme indexes separate lists with commas, while GKeyFile splits at semicolons by
        // default. This must be set before the lists are read.
        g_key_file_set_list_separator(index.get(), ',');
        Theme theme;
        theme.inherits = GetList(index.get(), "Icon Theme", "Inherits");
        std::array<std::vector<std::string>, 3> ranked; // 32, 48, scalable
        for (const auto& folder : GetList(index.get(), "Icon Theme", "Directories")) {
            if (GetInteger(index.get(), folder.c_str(), "Scale", 1) != 1)
                continue;
            // A folder without a Size gets 0 and, unless scalable, is left out like other sizes
            // such as 16 or 64.
            const int size = GetInteger(index.get(), folder.c_str(), "Size", 0);
            const bool scalable = GetString(index.get(), folder.c_str(), "Type") == "Scalable";
            // Tested before the size, so a Scalable folder with Size 48 ranks as scalable, not as
            // 48.
            if (scalable)
                ranked[2].push_back(folder);
            else if (size == 32)
                ranked[0].push_back(folder);
            else if (size == 48)
                ranked[1].push_back(folder);
        }
        // Directories "48x48/apps,scalable/apps,32x32/apps" end up as 32x32/apps, 48x48/apps,
        // scalable/apps; within a rank the index's order stays.
        for (auto& rank : ranked)
            theme.folders.insert(theme.folders.end(), rank.begin(), rank.end());
        return theme;
    }
    // hicolor is where applications install their icons, with or without its index.
    if (name == kFallbackTheme)
        return Theme{{"32x32/apps", "48x48/apps", "scalable/apps"}, {}};
    return std::nullopt;
}

// Adds a theme and then its parents, depth first. If A inherits B and C, and B inherits D, the
// chain becomes A, B, D, C. A theme already in the chain is skipped, which also ends inheritance
// loops.
void IconThemeLookup::AddToChain(const std::string& name, int depth)
{
    if (depth > kMaxInheritDepth || !IsPlainName(name))
        return;
    const auto seen = [&name](const auto& entry) { return entry.first == name; };
    if (std::any_of(m_chain.begin(), m_chain.end(), seen))
        return;
    auto theme = LoadTheme(name);
    if (!theme)
        return;
    // A copy, since the theme is moved into the chain before its parents are visited.
    const auto inherits = theme->inherits;
    m_chain.emplace_back(name, std::move(*theme));
    // Hicolor is passed over as a parent because it would then come before parents still to be
    // added; the constructor appends it.
    for (const auto& parent : inherits)
        if (parent != kFallbackTheme)
            AddToChain(parent, depth + 1);
}

// Reads a folder once and answers later questions from the listing. A folder that cannot be read
// is remembered as empty, and files added afterwards go unnoticed by this object.
bool IconThemeLookup::Holds(const std::filesystem::path& folder, const std::string& file)
{
    auto [entry, inserted] = m_listings.try_emplace(folder.native());
    if (inserted) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entry->second.insert(it->path().filename().native());
    }
    if (!entry->second.count(file))
        return false;
    // The listing holds every kind of name; this rejects folders and links whose target is gone.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / file, ec);
}

std::optional<std::filesystem::path> IconThemeLookup::Find(std::string_view icon)
{
    // An absolute path stands for itself: if the file is not there, no theme is searched.
    if (!icon.empty() && icon.front() == '/') {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(icon), ec))
            return std::filesystem::path(icon);
        return std::nullopt;
    }
    if (!IsPlainName(icon))
        return std::nullopt;
    // Entries may name the file rather than the icon ("foo.png"); the themes hold icons.
    std::string name(icon);
    // Removes one known extension: "foo.png" becomes "foo", while "org.foo.App" stays whole.
    for (const char* extension : kExtensions) {
        const std::string_view ext(extension);
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
            name.resize(name.size() - ext.size());
            break;
        }
    }
    // The nesting sets the priority: theme, then folder, then base, then extension. A 32-pixel
    // .xpm in a data folder therefore wins over a 48-pixel .png of the same theme in ~/.icons.
    for (const auto& [themeName, theme] : m_chain)
        for (const auto& folder : theme.folders)
            for (const auto& base : m_iconBases)
                for (const char* extension : kExtensions)
                    if (Holds(base / themeName / folder, name + extension))
                        return base / themeName / folder / (name + extension);
    for (const auto& folder : m_pixmapFolders) {
        // The name as written goes first here, so "foo.xpm" finds that very file before foo.png.
        // Without a known extension the two names are equal, and the loop below does the work.
        if (name != icon && Holds(folder, std::string(icon)))
            return folder / std::string(icon);
        for (const char* extension : kExtensions)
            if (Holds(folder, name + extension))
                return folder / (name + extension);
    }
    return std::nullopt;
}

// The GTK settings come first, the user's folder before the system's, and a file without the key
// passes the search on. The kdeglobals file is read from the user's folder only. The result may be
// empty, and the constructor then searches hicolor alone.
std::string IconThemeLookup::CurrentThemeName(const XdgBaseDirs& dirs)
{
    std::vector<std::filesystem::path> configFolders;
    if (!dirs.ConfigHome().empty())
        configFolders.push_back(dirs.ConfigHome());
    configFolders.insert(configFolders.end(), dirs.ConfigDirs().begin(), dirs.ConfigDirs().end());
    for (const auto& folder : configFolders)
        if (const KeyFile settings = LoadKeyFile(folder / "gtk-3.0" / "settings.ini"))
            if (auto name = GetString(settings.get(), "Settings", "gtk-icon-theme-name"); !name.empty())
                return name;
    if (!dirs.ConfigHome().empty())
        if (const KeyFile globals = LoadKeyFile(dirs.ConfigHome() / "kdeglobals"))
            return GetString(globals.get(), "Icons", "Theme");
    return {};
}

} // namespace progman
