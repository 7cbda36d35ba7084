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
// A file's replacement, written and synced beside it under a temporary name, not yet in place.
struct PreparedFile {
    std::filesystem::path temporary;
    // The file itself, a link's target when the name given was a link.
    std::filesystem::path target;
    FileStamp stamp;
};

// Writes bytes to a new file beside path and renames it over path, keeping the original's mode
// and owner; nullopt, with path and its folder as they were, when anything refuses.
std::optional<FileStamp> ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes,
                                         const FileStamp* original);
// The first half of ReplaceHostFile: the replacement written and synced, or nullopt (nothing
// left) when anything refuses. InstallHostFile renames it into place (false when the system
// refuses); DropHostFile removes it instead.
std::optional<PreparedFile> PrepareHostFile(const std::filesystem::path& path, std::string_view bytes,
                                            const FileStamp* original);
bool InstallHostFile(const PreparedFile& prepared);
void DropHostFile(const PreparedFile& prepared);
// Syncs a folder, so that the names made, renamed and removed in it last.
bool SyncFolder(const std::filesystem::path& folder);
// Whether `temporary` is a name that PrepareHostFile gives for `target` in its folder, in the
// process `writer`.
bool IsTemporaryOf(const std::filesystem::path& temporary, const std::filesystem::path& target, pid_t writer);
// Whether the process may still run: it exists, or this user may not signal it.
bool MayRun(pid_t process);
// True when ReplaceHostFile would find the file and its folder open to writes.
bool CanReplaceHostFile(const std::filesystem::path& path, const FileStamp* original);
// Removes from the folder the temporary files that ReplaceHostFile names (".NAME.PID-N.tmp")
// whose writing process no longer exists: what a save cut short by a kill leaves. Nothing else
// is touched: not other names, not a live process's file, not links, folders or others' files.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

} // namespace profile
