#pragma once
// The drive letters and the host folders they stand for: C: is the prefix's drive_c, Z: is /,
// and the prefix's tessaly.ini [Drives] adds, moves or (with an empty value) removes others.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dos {

class DriveTable {
public:
    // The host configuration file of a prefix.
    static constexpr const char* kConfigName = "tessaly.ini";
    static constexpr const char* kDrivesSection = "Drives";

    explicit DriveTable(const std::filesystem::path& prefix);

    // The host folder of a drive letter (either case); nullptr for an unmapped drive.
    const std::filesystem::path* Root(char letter) const;
    // The mapped letters in upper case, A to Z.
    std::vector<char> Letters() const;

    struct Location {
        char drive = 0;
        std::filesystem::path below; // relative to the drive's folder, empty for its root
    };
    // The drive whose folder holds an absolute host path most closely; nullopt when none does.
    std::optional<Location> Locate(const std::filesystem::path& hostPath) const;

private:
    struct Drive {
        std::filesystem::path root;
        // The same folder with symbolic links resolved, as getcwd reports it; empty if unknown.
        std::filesystem::path resolved;
    };
    void Map(char letter, const std::filesystem::path& root);
    void ReadConfig(const std::filesystem::path& prefix);

    std::array<std::optional<Drive>, 26> m_drives;
};

} // namespace dos
