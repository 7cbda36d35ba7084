#pragma once
// Case-insensitive name lookup in host folders, with each folder's listing kept until the
// folder changes (modification time, device or inode), so a repeated lookup costs one stat.
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace dos {

class DirectoryCache {
public:
    // The entry of hostDir whose name equals `name` without ASCII case: the exact spelling when
    // present, else the first such name in byte order. nullopt when none matches or the folder
    // cannot be listed.
    std::optional<std::string> Find(const std::filesystem::path& hostDir, std::string_view name);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };
    struct Listing {
        Stamp stamp;
        // False while a change could still land in the same timestamp tick as the reading.
        bool trusted = false;
        // Upper-cased name -> the names spelt that way, in byte order.
        std::unordered_map<std::string, std::vector<std::string>> byFolded;
    };

    static std::optional<Listing> Read(const std::filesystem::path& hostDir, const Stamp& stamp);

    std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
};

// The text with ASCII letters upper-cased, as DOS compares names.
std::string FoldCase(std::string_view text);

} // namespace dos
