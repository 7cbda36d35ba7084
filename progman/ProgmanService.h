#pragma once
// What the server answers over time: each "GROUPS" request reads the groups afresh, so a
// refresh sees the machine as it is now, and the requests for single groups that follow are
// answered from that same reading, so they match the names just listed.
#include "progman/GroupCatalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace progman {

class ProgmanService {
public:
    std::optional<std::string> Request(std::string_view item);

private:
    std::optional<GroupCatalogue> m_catalogue;
};

} // namespace progman
