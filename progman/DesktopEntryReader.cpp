/*
 * Turns a desktop entry, given as a path or as bytes in memory, into a DesktopEntry. Both readers
 * build a GDesktopAppInfo and pass it to Extract, which decides whether the entry is shown and
 * copies its fields into standard strings, so the result holds nothing of GLib's. An entry that
 * fails to load and one kept out of menus look alike to the caller: both give nullopt.
 */
#include "progman/DesktopEntryReader.h"

#include <gio/gdesktopappinfo.h>
#include <memory>

namespace progman {

namespace {

struct ObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GDesktopAppInfo, ObjectDeleter>;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

std::string Text(const char* value)
{
    return value ? value : "";
}

// Takes ownership of a string the getter allocated; a missing key comes as null, which g_free
// accepts. Text alone is for strings the info still owns.
std::string OwnedText(gchar* value)
{
    std::string text = Text(value);
    g_free(value);
    return text;
}

std::optional<DesktopEntry> Extract(GDesktopAppInfo* info)
{
    // The readers pass on a failed load as null, so that test has to come first.
    if (!info || g_desktop_app_info_get_nodisplay(info) || g_desktop_app_info_get_is_hidden(info)
        || !g_desktop_app_info_get_show_in(info, nullptr))
        return std::nullopt;
    DesktopEntry entry;
    entry.name = Text(g_app_info_get_name(G_APP_INFO(info)));
    const std::string list = Text(g_desktop_app_info_get_categories(info));
    // The view points into list. "Game;;Office;" gives "Game" and "Office": empty pieces are
    // skipped.
    std::string_view categories = list;
    while (!categories.empty()) {
        const std::size_t semicolon = categories.find(';');
        if (const auto category = categories.substr(0, semicolon); !category.empty())
            entry.categories.emplace_back(category);
        categories = semicolon == std::string_view::npos ? std::string_view() : categories.substr(semicolon + 1);
    }
    entry.icon = OwnedText(g_desktop_app_info_get_string(info, "Icon"));
    entry.workingDirectory = OwnedText(g_desktop_app_info_get_string(info, "Path"));
    return entry;
}

} // namespace

std::optional<DesktopEntry> DesktopEntryReader::ReadFile(const std::filesystem::path& path)
{
    const AppInfo info(g_desktop_app_info_new_from_filename(path.c_str()));
    return Extract(info.get());
}

std::optional<DesktopEntry> DesktopEntryReader::ReadData(std::string_view data)
{
    const std::unique_ptr<GKeyFile, KeyFileDeleter> file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), data.data(), data.size(), G_KEY_FILE_NONE, nullptr))
        return std::nullopt;
    const AppInfo info(g_desktop_app_info_new_from_keyfile(file.get()));
    return Extract(info.get());
}

} // namespace progman
