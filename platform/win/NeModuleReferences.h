#pragma once
// The modules a 16-bit Windows (NE) module imports from: its module reference table, one word per
// module giving the offset of the module's name (a length byte, then the text) in the imported-name
// table.
#include "platform/win/ByteReader.h"

#include <optional>
#include <string>
#include <vector>

namespace win {

class NeModuleReferences {
public:
    // The module names in table order, as written; nullopt when the file is no NE module or its
    // table reaches past the file's end.
    static std::optional<std::vector<std::string>> Read(Bytes file);
};

} // namespace win
