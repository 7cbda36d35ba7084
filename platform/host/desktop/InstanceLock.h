#pragma once
// The single-instance lock: an exclusive flock on a file in the user's runtime folder, one per
// X display. The holder writes its pid into the file; the kernel drops the lock when the holder
// ends, however it ends, so a copy that died never blocks the next start.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // 0 when this process now holds the lock (or no lock can be made: the program then runs as
    // the first copy rather than not at all); otherwise the holder's pid, or 1 when its pid
    // cannot be read.
    std::uint32_t Acquire(const std::filesystem::path& file, pid_t self);
    bool Held() const { return m_fd >= 0; }

    // "tessaly-<display>.lock" with the screen number dropped and anything but letters, digits,
    // '-' and '_' turned into '_'.
    static std::string FileName(std::string_view display);
    // The lock file for this user and display; nullopt when there is no usable runtime folder.
    static std::optional<std::filesystem::path> DefaultFile();
    // The process that holds the lock on the file now, as the kernel lists it (read-only, so
    // asking never stands in the way of a copy that starts); 0 when none holds it, nullopt when
    // that cannot be told.
    static std::optional<pid_t> Holder(const std::filesystem::path& file);

private:
    int m_fd = -1;
};

} // namespace host
