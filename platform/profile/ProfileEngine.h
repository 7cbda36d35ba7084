#pragma once
// Windows private-profile semantics over host files. (Interface sketch: the profile work
// completes this header; the two readers below are what other layer parts rely on.)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

class ProfileEngine {
public:
    static ProfileEngine& Instance();

    // The value of the first key of that name in the first section of that name, trimmed and
    // unquoted as Windows reads it; nullopt when the file, section or key is absent.
    std::optional<std::string> ReadString(const std::filesystem::path& file, std::string_view section,
                                          std::string_view key);
    // The key names of the first section of that name, in file order.
    std::vector<std::string> KeyNames(const std::filesystem::path& file, std::string_view section);
};

} // namespace profile
