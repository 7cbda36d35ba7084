#pragma once
// A process of ours recorded in a file, so that a later run of the program can end it: the
// process id with its start time, so that an id the system has given to another process since
// is never taken for it.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace host {

class ProcessRecord {
public:
    // Replaces the file's record with this process; false when it cannot be written.
    static bool Write(const std::filesystem::path& file, pid_t process);
    // The recorded process while it still runs as the same process, of this user, from `program`.
    static std::optional<pid_t> Running(const std::filesystem::path& file, const std::filesystem::path& program);
};

} // namespace host
