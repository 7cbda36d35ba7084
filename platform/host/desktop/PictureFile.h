#pragma once
// A wallpaper file read as a picture in any format Qt's readers know, without letting a FIFO or a
// stalled mount hold up the UI thread.
#include <cstddef>
#include <filesystem>
#include <string>

class QIODevice;
class QImage;

namespace host {

class PictureFile {
public:
    // A null image when the bytes are no picture.
    static QImage Read(QIODevice& device);
    // The file's bytes are read off the UI thread and waited for a bounded time, so neither a FIFO
    // nor a stalled mount holds up the event loop (and with it SIGTERM and the session's end).
    // With head, its first kHeadBytes bytes are kept there too.
    static QImage Read(const std::filesystem::path& file, std::string* head = nullptr);
    static constexpr std::size_t kHeadBytes = 64;
};

} // namespace host
