/*
 * Answers from a kept catalogue, which a groups request rebuilds unless a fresh stamp still
 * matches the kept one.
 */
#include "progman/ProgmanService.h"

namespace progman {

std::optional<std::string> ProgmanService::Request(std::string_view item)
{
    if (!m_catalogue || GroupCatalogue::IsGroupsItem(item)) {
        // Taken before Build, so a change during the reading shows up in the next stamp.
        SourceStamp stamp = SourceStamp::Take();
        if (!m_catalogue || !stamp.StillMatches(m_stamp)) {
            m_catalogue = GroupCatalogue::Build();
            m_stamp = std::move(stamp);
        }
    }
    return m_catalogue->Reply(item);
}

} // namespace progman
