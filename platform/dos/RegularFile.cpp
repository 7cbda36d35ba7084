/*
 * Reads a regular file through a POSIX descriptor owned by one object at a time. Moving from an
 * object, or calling Release, leaves -1 behind, so the old owner no longer closes the descriptor.
 * ReadWithin runs the open and the read on a detached thread and shares the result with the
 * waiting caller.
 */
#include "platform/dos/RegularFile.h"

#include "platform/types/OpenRegularFile.h"

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <utility>

namespace dos {

RegularFile RegularFile::Open(const std::filesystem::path& path)
{
    struct stat status {};
    return RegularFile(OpenRegularFile(path, status));
}

std::optional<std::string> RegularFile::ReadWithin(const std::filesystem::path& path, std::size_t maxBytes,
                                                   std::chrono::milliseconds wait)
{
    // Shared with the reading thread, which may outlive this call.
    struct Read {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<std::string> bytes;
    };
    const auto read = std::make_shared<Read>();
    // The captures are copies, because after a timeout the caller's path may be gone while the
    // thread still uses it.
    std::thread([read, path, maxBytes] {
        RegularFile file = Open(path);
        auto bytes = file.IsOpen() ? file.ReadAll(maxBytes) : std::nullopt;
        // Locked only after the reading is done: a stalled read that held the mutex would keep the
        // caller from returning at its timeout.
        const std::lock_guard lock(read->mutex);
        read->bytes = std::move(bytes);
        read->finished = true;
        read->done.notify_one();
    }).detach();
    std::unique_lock lock(read->mutex);
    // The predicate covers a thread that finished before the wait began, as well as spurious
    // wakeups.
    if (!read->done.wait_for(lock, wait, [&] { return read->finished; }))
        return std::nullopt;
    return std::move(read->bytes);
}

RegularFile::RegularFile(RegularFile&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int RegularFile::Release() { return std::exchange(m_fd, -1); }

std::optional<std::string> RegularFile::ReadAll(std::size_t maxBytes)
{
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        // Tested before appending, so a file of exactly maxBytes is returned and one byte more
        // gives none.
        if (bytes.size() + std::size_t(got) > maxBytes)
            return std::nullopt;
        bytes.append(chunk, std::size_t(got));
    }
}

std::string RegularFile::ReadSome(std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t total = 0;
    // One read may deliver fewer bytes than asked for, so it repeats until count is reached, the
    // file ends or an error occurs.
    while (total < count) {
        const ssize_t got = ::read(m_fd, bytes.data() + total, count - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        total += std::size_t(got);
    }
    bytes.resize(total);
    return bytes;
}

} // namespace dos
