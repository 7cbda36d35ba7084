#pragma once
// The icon resources of a 16-bit or 32/64-bit Windows module, as views into its file.
#include "platform/win/ByteReader.h"

#include <cstdint>
#include <map>
#include <vector>

namespace win {

constexpr std::uint16_t RT_ICON = 3;
constexpr std::uint16_t RT_GROUP_ICON = 14;

struct IconResources {
    // Every RT_GROUP_ICON in resource order (what an icon index counts); a group whose data
    // lies outside the file is kept, empty, so that the later ones keep their index.
    std::vector<Bytes> groups;
    // RT_ICON data by resource id; the first of a repeated id wins.
    std::map<std::uint16_t, Bytes> icons;
};

} // namespace win
