#pragma once
// The resource table of a 16-bit Windows (NE) module: an alignment shift, then per type a
// TYPEINFO record followed by its NAMEINFO records, ended by a type id of 0.
#include "platform/win/IconResources.h"

namespace win {

class NeResourceReader {
public:
    // The icon resources of the NE module whose header starts at neHeader; what a damaged table
    // still gives up to the damage.
    static IconResources ReadIcons(Bytes file, std::uint64_t neHeader);
};

} // namespace win
