#pragma once
// Whole-file reads and atomic whole-file replacement of host files, for the profile engine.
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

enum class FileState { Absent, Unreadable, Present };

// Identity and version of a file as stat reports it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;

    // Same file with the same size and modification time.
    bool SameVersionAs(const FileStamp& other) const;
};

FileState StatHostFile(const std::filesystem::path& path, FileStamp& stamp);
FileState ReadHostFile(const std::filesystem::path& path, FileStamp& stamp, std::string& bytes);
// Writes bytes to a new file beside path and renames it over path, keeping the original's mode
// and owner; nullopt, with path and its folder as they were, when anything refuses.
std::optional<FileStamp> ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes,
                                         const FileStamp* original);
// True when ReplaceHostFile would find the file and its folder open to writes.
bool CanReplaceHostFile(const std::filesystem::path& path, const FileStamp* original);
// Removes from the folder the temporary files that ReplaceHostFile names (".NAME.PID-N.tmp")
// whose writing process no longer exists: what a save cut short by a kill leaves. Nothing else
// is touched: not other names, not a live process's file, not links, folders or others' files.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

} // namespace profile
