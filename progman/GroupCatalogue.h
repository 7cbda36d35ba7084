#pragma once
// The groups the server offers and the replies it gives: "GROUPS" lists the group names, one a
// line; a group's name gives its description line and one item line per item. Lines end with
// CR LF. Item names compare without case, as DDE names do.
#include "progman/ProgramGroup.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

class GroupCatalogue {
public:
    // Names are cleaned for the reply lines; nameless groups and later groups whose name
    // repeats an earlier one are left out.
    explicit GroupCatalogue(std::vector<ProgramGroup> groups);

    // The groups of PROGMAN.INI's group files when the Windows directory has readable ones,
    // else those of the desktop's application entries.
    static GroupCatalogue Build();
    static bool IsGroupsItem(std::string_view item);

    // nullopt for an item that is neither "GROUPS" nor a group's name.
    std::optional<std::string> Reply(std::string_view item) const;
    const std::vector<ProgramGroup>& Groups() const { return m_groups; }

private:
    std::string GroupsReply() const;
    static std::string GroupReply(const ProgramGroup& group);

    std::vector<ProgramGroup> m_groups;
};

} // namespace progman
