#pragma once
// What a desktop shows as its wallpaper: the picture file as it was then (its time and size), and
// how. A change to the same picture shown the same way (the changer's second, announcing call)
// finds it equal and leaves the desktop as it is.
#include <QRgb>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ShownWallpaper {
    std::filesystem::path file;
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool tiled = false;
    QRgb background = 0;
    std::vector<std::string> command; // the background command that showed it, if one did
    bool operator==(const ShownWallpaper&) const = default;

    // The file's state as it is now; none when it cannot be looked at.
    static std::optional<ShownWallpaper> Look(const std::filesystem::path& file, bool tiled, QRgb background,
                                              std::vector<std::string> command = {});
};

} // namespace host
