#pragma once
// PNG copies of the pictures a desktop's own background cannot read as they are (4-bit and
// run-length bitmaps, OS/2 bitmaps), in a folder of the user's cache: one file per picture, named
// after the picture's path and state so that it is written once, and only the last few kept.
#include <filesystem>
#include <optional>
#include <string_view>

class QImage;

namespace host {

class WallpaperCache {
public:
    explicit WallpaperCache(std::filesystem::path folder);

    // `head` is the file's first bytes, `picture` what they read as. The file itself when desktops
    // read it as it is, else its PNG copy; nullopt when the copy cannot be written.
    std::optional<std::filesystem::path> Readable(const std::filesystem::path& file, std::string_view head,
                                                  const QImage& picture);
    // Whether a file beginning with head is read by the desktops' image loaders as it is.
    static bool DesktopsRead(std::string_view head);

private:
    std::optional<std::filesystem::path> Write(const std::filesystem::path& copy, const QImage& picture);
    // Removes all but the most recently used copies.
    void Prune();

    std::filesystem::path m_folder;
};

} // namespace host
