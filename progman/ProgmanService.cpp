#include "progman/ProgmanService.h"

namespace progman {

std::optional<std::string> ProgmanService::Request(std::string_view item)
{
    if (!m_catalogue || GroupCatalogue::IsGroupsItem(item))
        m_catalogue = GroupCatalogue::Build();
    return m_catalogue->Reply(item);
}

} // namespace progman
