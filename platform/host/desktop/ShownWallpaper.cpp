/*
 * Takes a snapshot of a file's time and size with the way it is shown, for comparing with a later
 * one; failing to get either gives none.
 */
#include "platform/host/desktop/ShownWallpaper.h"

namespace host {

std::optional<ShownWallpaper> ShownWallpaper::Look(const std::filesystem::path& file, bool tiled, QRgb background,
                                                   std::vector<std::string> command)
{
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    if (ec)
        return std::nullopt;
    return ShownWallpaper{file, modified, size, tiled, background, std::move(command)};
}

} // namespace host
