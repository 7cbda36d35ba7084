#pragma once
// The bytes of a small 16-bit Windows (NE) module that carries a screen saver's module name and
// description: an MZ header with a DOS stub, an NE header and its name tables, no segments.
#include <cstdint>
#include <string>
#include <vector>

namespace savers {

class SaverModuleImage {
public:
    // Names of at most 255 bytes each; longer ones are cut.
    static std::vector<std::uint8_t> Make(const std::string& moduleName, const std::string& description);
};

} // namespace savers
