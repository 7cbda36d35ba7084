#pragma once
// What the server answers over time: each "GROUPS" request gives the groups as the machine has
// them now (read again only when their files have changed since the last reading), and the
// requests for single groups that follow are answered from that same reading, so they match the
// names just listed.
#include "progman/GroupCatalogue.h"
#include "progman/SourceStamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace progman {

class ProgmanService {
public:
    std::optional<std::string> Request(std::string_view item);

private:
    std::optional<GroupCatalogue> m_catalogue;
    SourceStamp m_stamp;
};

} // namespace progman
