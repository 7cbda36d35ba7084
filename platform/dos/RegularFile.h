#pragma once
// A file that the user named, opened for reading only when it is a regular file. The open does
// not wait (a FIFO without a writer, a device) and the kind is checked on the opened descriptor,
// so a name swapped for something else after it was listed is refused too.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace dos {

class RegularFile {
public:
    // Closed when the path names nothing, cannot be opened or is not a regular file.
    static RegularFile Open(const std::filesystem::path& path);
    // The whole file read on a thread of its own and waited for at most `wait`: a read that
    // stalls (a hung network mount) keeps that thread, never the caller. None when the file
    // does not open, holds more than maxBytes, or is not read in time.
    static std::optional<std::string> ReadWithin(const std::filesystem::path& path, std::size_t maxBytes,
                                                 std::chrono::milliseconds wait);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    bool IsOpen() const { return m_fd >= 0; }
    // The descriptor, which the caller then owns and closes.
    int Release();
    // The bytes from the current position to the end; none on a read error or past maxBytes.
    std::optional<std::string> ReadAll(std::size_t maxBytes);
    // Up to count bytes from the current position, fewer at the end or on an error.
    std::string ReadSome(std::size_t count);

private:
    explicit RegularFile(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

} // namespace dos
