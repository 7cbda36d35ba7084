/*
 * Turns the desktop's application entries into program groups. EntryFiles settles which file
 * stands for each id before any entry is parsed; Groups then reads those files, makes an item of
 * each usable one and files it under the name GroupName picks. Paths leave here in DOS form, so
 * the platform context must be set up before Groups is called. Nothing is cached between calls, so
 * each one walks the data folders again.
 */
#include "progman/DesktopEntrySource.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "progman/DesktopEntryReader.h"
#include "progman/IconThemeLookup.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace progman {

namespace {

struct MainCategory {
    std::string_view category;
    std::string_view group;
};

// The registered main categories with the names their groups go by; Audio and Video are
// registered only together with AudioVideo and share its group.
constexpr std::array<MainCategory, 13> kMainCategories{{
    {"AudioVideo", "Sound & Video"},
    {"Audio", "Sound & Video"},
    {"Video", "Sound & Video"},
    {"Development", "Programming"},
    {"Education", "Education"},
    {"Game", "Games"},
    {"Graphics", "Graphics"},
    {"Network", "Internet"},
    {"Office", "Office"},
    {"Science", "Science"},
    {"Settings", "Settings"},
    {"System", "System Tools"},
    {"Utility", "Accessories"},
}};
constexpr std::string_view kOtherGroup = "Other";

// Case folded the DOS way, for an order that does not depend on the locale.
std::string Folded(std::string_view text)
{
    std::string folded(text);
    // Only ASCII letters change. The bytes of accented UTF-8 letters stay as they are and compare
    // above Z, so a title starting with É sorts after one starting with Z.
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return folded;
}

// The group names in the order the groups are offered.
std::vector<std::string_view> GroupOrder()
{
    std::vector<std::string_view> order;
    // The 13 categories give 11 distinct names, since three share one group. The search keeps each
    // name at its first place, which Groups relies on to emit a group once.
    for (const auto& main : kMainCategories)
        if (std::find(order.begin(), order.end(), main.group) == order.end())
            order.push_back(main.group);
    order.push_back(kOtherGroup);
    return order;
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

} // namespace

DesktopEntrySource::DesktopEntrySource(XdgBaseDirs dirs, std::string iconTheme)
    : m_dirs(std::move(dirs)), m_iconTheme(std::move(iconTheme))
{
}

std::string DesktopEntrySource::GroupName(const std::vector<std::string>& categories)
{
    // The entry's own order decides, not the table's: Utility;Development gives Accessories
    // although Development stands earlier in the table. Swapping the loops would change that.
    for (const auto& category : categories)
        for (const auto& main : kMainCategories)
            if (category == main.category)
                return std::string(main.group);
    return std::string(kOtherGroup);
}

std::vector<std::filesystem::path> DesktopEntrySource::EntryFiles() const
{
    std::map<std::string, std::filesystem::path> byId;
    for (const auto& data : m_dirs.DataSearchPath()) {
        const auto applications = data / "applications";
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        // Folder symlinks are not followed: a link back up would make the walk endless.
        for (std::filesystem::recursive_directory_iterator
                 it(applications, std::filesystem::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            // A separate error code, because the loop ends on ec: a file whose type cannot be read
            // is skipped without cutting the walk short.
            std::error_code typeError;
            if (EndsWith(it->path().filename().native(), ".desktop") && it->is_regular_file(typeError))
                files.push_back(it->path());
        }
        // Two paths in one data folder can give the same id, as kde/foo.desktop and
        // kde-foo.desktop do. Sorting makes the winner independent of the directory's order; here
        // it is the one in the subfolder.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string id = file.lexically_relative(applications).generic_string();
            std::replace(id.begin(), id.end(), '/', '-');
            // try_emplace keeps the path already there, so an earlier data folder wins. As nothing
            // is parsed yet, a user's hidden entry still shadows the system's, and Groups then
            // drops the program altogether.
            byId.try_emplace(std::move(id), file);
        }
    }
    std::vector<std::filesystem::path> files;
    for (auto& [id, file] : byId)
        files.push_back(std::move(file));
    return files;
}

std::vector<ProgramGroup> DesktopEntrySource::Groups() const
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    // One lookup serves all entries, so that its folder listings are reused from item to item.
    IconThemeLookup icons(m_dirs, m_iconTheme);
    std::map<std::string, std::vector<ProgramItem>, std::less<>> byGroup;
    for (const auto& file : EntryFiles()) {
        const auto entry = DesktopEntryReader::ReadFile(file);
        if (!entry)
            continue;
        ProgramItem item;
        item.commandLine = ns.ToDos(file);
        // The entry's DOS path is what starts the program, so an entry without one could not be
        // launched and is left out.
        if (item.commandLine.empty())
            continue;
        item.title = entry->name.empty() ? file.stem().string() : entry->name;
        if (!entry->workingDirectory.empty() && entry->workingDirectory.front() == '/')
            item.directory = ns.ToDos(entry->workingDirectory);
        // Without an icon file the entry itself stands for it, so the item is still kept.
        const auto icon = icons.Find(entry->icon);
        item.iconPath = icon ? ns.ToDos(*icon) : item.commandLine;
        byGroup[GroupName(entry->categories)].push_back(std::move(item));
    }

    std::vector<ProgramGroup> groups;
    for (const auto name : GroupOrder()) {
        const auto found = byGroup.find(name);
        if (found == byGroup.end())
            continue;
        ProgramGroup group;
        group.name = std::string(name);
        // Moving is fine because GroupOrder names each group once. It also covers every name
        // GroupName can return, so no item is lost.
        group.items = std::move(found->second);
        // Titles that differ only in ASCII case compare equal and keep their id order, which makes
        // the result repeatable.
        std::stable_sort(group.items.begin(), group.items.end(), [](const ProgramItem& a, const ProgramItem& b) {
            return Folded(a.title) < Folded(b.title);
        });
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace progman
