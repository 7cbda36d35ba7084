/*
 * Holds the cleaned list of program groups and answers requests for it as text. Build picks one
 * source, the group files or else the desktop entries, and the constructor settles the names, so
 * that Reply can match an item against them directly. After construction the list does not change,
 * and the replies are put together anew for each request.
 */
#include "progman/GroupCatalogue.h"

#include "progman/DesktopEntrySource.h"
#include "progman/IconThemeLookup.h"
#include "progman/ItemLine.h"
#include "progman/ProgmanIniSource.h"

#include <algorithm>

namespace progman {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Folds ASCII letters only; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return fold(x) == fold(y);
    });
}

} // namespace

GroupCatalogue::GroupCatalogue(std::vector<ProgramGroup> groups)
{
    for (auto& group : groups) {
        // Cleaning comes before the tests, since the cleaned name is the one Reply matches. A
        // group called "Groups" is left out because Reply would answer that item with the list of
        // names.
        group.name = CleanName(group.name);
        const auto same = [&group](const ProgramGroup& other) { return SameName(other.name, group.name); };
        if (group.name.empty() || IsGroupsItem(group.name) || std::any_of(m_groups.begin(), m_groups.end(), same))
            continue;
        m_groups.push_back(std::move(group));
    }
}

GroupCatalogue GroupCatalogue::Build()
{
    if (ProgmanIniSource::Present())
        if (auto groups = ProgmanIniSource::Groups(); !groups.empty())
            return GroupCatalogue(std::move(groups));
    // The theme name is read from dirs before dirs is moved into the source.
    auto dirs = XdgBaseDirs::FromEnvironment();
    auto theme = IconThemeLookup::CurrentThemeName(dirs);
    return GroupCatalogue(DesktopEntrySource(std::move(dirs), std::move(theme)).Groups());
}

bool GroupCatalogue::IsGroupsItem(std::string_view item)
{
    return SameName(item, "GROUPS");
}

std::string GroupCatalogue::GroupsReply() const
{
    std::string reply;
    for (const auto& group : m_groups) {
        reply += group.name;
        reply += kLineEnd;
    }
    return reply;
}

std::string GroupCatalogue::GroupReply(const ProgramGroup& group)
{
    // The item lines are built first because the group line in front of them takes their count.
    // Items without a line are not counted: five items with one unformattable give 4.
    std::string items;
    std::size_t count = 0;
    for (const auto& item : group.items) {
        if (const auto line = FormatItemLine(item)) {
            items += *line;
            items += kLineEnd;
            ++count;
        }
    }
    return FormatGroupLine(group, count) + std::string(kLineEnd) + items;
}

std::optional<std::string> GroupCatalogue::Reply(std::string_view item) const
{
    if (IsGroupsItem(item))
        return GroupsReply();
    for (const auto& group : m_groups)
        if (SameName(group.name, item))
            return GroupReply(group);
    return std::nullopt;
}

} // namespace progman
