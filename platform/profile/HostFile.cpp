/*
 * Reads host files whole and replaces them so that a reader opening the path meets either the old
 * contents or the new, not a half-written file. PrepareHostFile writes and syncs a temporary
 * beside the target, then InstallHostFile renames it over the target or DropHostFile gives it up;
 * ReplaceHostFile runs these in turn. Stamps tell whether a file has changed since it was seen and
 * carry its mode and owner over to the replacement. Temporaries name their writer's process, so
 * RemoveStaleTemporaries can clear those whose writer is gone.
 */
#include "platform/profile/HostFile.h"

#include "platform/types/OpenRegularFile.h"

#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {

namespace {

FileStamp StampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.mode = st.st_mode;
    stamp.owner = st.st_uid;
    stamp.group = st.st_gid;
    return stamp;
}

bool HasWriteBit(mode_t mode)
{
    // Without any write bit a file or folder is read-only, as the DOS attribute is, even for root.
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// The writer's process id and the attempt's number make the name; the exclusive creation below
// makes it the writer's own, so writers on several threads take the numbers in turn.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int attempt)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                   std::to_string(attempt) + ".tmp");
}

// The writer's process id of a name TemporaryName gives, or 0 for any other name.
pid_t TemporaryWriter(std::string_view name)
{
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() < 2 + kSuffix.size() || name.front() != '.' || !name.ends_with(kSuffix))
        return 0;
    name.remove_suffix(kSuffix.size());
    const std::size_t dot = name.rfind('.');
    const std::size_t dash = name.rfind('-');
    // For .app.ini.4242-0.tmp the last dot stands before 4242 and the last dash after it, giving
    // writer 4242 and attempt 0. A last dot at position 0 means that no target name comes before
    // the number, as in .42-0.tmp.
    if (dot == 0 || dot == std::string_view::npos || dash == std::string_view::npos || dash < dot)
        return 0;
    const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
    const std::string_view counter = name.substr(dash + 1);
    pid_t writer = 0;
    unsigned n = 0;
    const auto [pidEnd, pidError] = std::from_chars(pid.data(), pid.data() + pid.size(), writer);
    const auto [nEnd, nError] = std::from_chars(counter.data(), counter.data() + counter.size(), n);
    // Both numbers must be read to their last character, and an id of 0 or less is refused because
    // kill takes such values to mean more than one process.
    if (pid.empty() || counter.empty() || pidError != std::errc() || pidEnd != pid.data() + pid.size() ||
        nError != std::errc() || nEnd != counter.data() + counter.size() || writer <= 0)
        return 0;
    return writer;
}

// Creates the temporary file exclusively; -1 when the folder refuses.
int CreateTemporary(const std::filesystem::path& target, mode_t mode, std::filesystem::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(target, attempt);
        // O_EXCL makes the open fail on a name that exists, so the file is never another writer's.
        // Only that failure moves on to the next number; any other is returned with its errno.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool FileStamp::SameVersionAs(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileState StatHostFile(const std::filesystem::path& path, FileStamp& stamp)
{
    struct stat st;
    // An empty path never reaches stat, so errno says nothing about it. ENOTDIR means that a
    // parent in the path is no folder, so the file cannot exist either.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return (path.empty() || errno == ENOENT || errno == ENOTDIR) ? FileState::Absent : FileState::Unreadable;
    if (!S_ISREG(st.st_mode))
        return FileState::Unreadable;
    stamp = StampOf(st);
    return FileState::Present;
}

FileState ReadHostFile(const std::filesystem::path& path, FileStamp& stamp, std::string& bytes)
{
    struct stat st {};
    const int fd = OpenRegularFile(path, st);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? FileState::Absent : FileState::Unreadable;
    FileState state = FileState::Unreadable;
    bytes.clear();
    bytes.reserve(std::size_t(st.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // A failed read leaves the part already read in bytes, so callers must go by the state.
        if (got < 0)
            break;
        if (got == 0) {
            state = FileState::Present;
            break;
        }
        bytes.append(chunk, std::size_t(got));
    }
    // Describes the file as it was opened, before the reading, so a write made meanwhile can show
    // up later as a different version.
    stamp = StampOf(st);
    ::close(fd);
    return state;
}

// Signal 0 delivers nothing and only tests for the process. EPERM means it exists under another
// user, so only ESRCH counts as gone.
bool MayRun(pid_t process) { return ::kill(process, 0) == 0 || errno != ESRCH; }

bool IsTemporaryOf(const std::filesystem::path& temporary, const std::filesystem::path& target, pid_t writer)
{
    const std::string name = temporary.filename().string();
    return temporary.parent_path() == target.parent_path() && name.starts_with("." + target.filename().string() + ".") &&
           TemporaryWriter(name) == writer;
}

bool SyncFolder(const std::filesystem::path& folder)
{
    // Syncing the folder makes a rename in it durable, which syncing the file alone does not
    // promise.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder)
{
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = TemporaryWriter(entry->d_name);
        if (writer == 0 || MayRun(writer))
            continue;
        struct stat st;
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(listing);
}

namespace {

// The file a replacement of `requested` writes (a link's target: the link stays), once its
// folder and the file itself take writes; nullopt when either refuses.
std::optional<std::filesystem::path> ReplaceTarget(const std::filesystem::path& requested, const FileStamp* original)
{
    if (requested.empty() || !requested.has_filename())
        return std::nullopt;
    std::filesystem::path path = requested;
    struct stat link;
    if (::lstat(requested.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::error_code ec;
        // Renaming over the link would replace the link itself, so its final target is used; a
        // dangling link fails here.
        path = std::filesystem::canonical(requested, ec);
        if (ec)
            return std::nullopt;
    }
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    struct stat folderStat;
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode) || !HasWriteBit(folderStat.st_mode) ||
        ::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::nullopt;
    // A rename needs rights on the folder only, so a read-only file has to be refused here. With
    // no original this check is skipped.
    if (original && (!HasWriteBit(original->mode) || ::access(path.c_str(), W_OK) != 0))
        return std::nullopt;
    return path;
}

} // namespace

bool CanReplaceHostFile(const std::filesystem::path& path, const FileStamp* original)
{
    return ReplaceTarget(path, original).has_value();
}

std::optional<FileStamp> ReplaceHostFile(const std::filesystem::path& requested, std::string_view bytes,
                                         const FileStamp* original)
{
    const auto prepared = PrepareHostFile(requested, bytes, original);
    if (!prepared)
        return std::nullopt;
    if (!InstallHostFile(*prepared)) {
        DropHostFile(*prepared);
        return std::nullopt;
    }
    return prepared->stamp;
}

std::optional<PreparedFile> PrepareHostFile(const std::filesystem::path& requested, std::string_view bytes,
                                            const FileStamp* original)
{
    const auto target = ReplaceTarget(requested, original);
    if (!target)
        return std::nullopt;

    PreparedFile prepared{{}, *target, {}};
    // The mask drops the file type bits; a new file asks for 0666 and lets the umask narrow it, so
    // 022 gives 0644.
    const mode_t mode = original ? (original->mode & 07777) : 0666;
    const int fd = CreateTemporary(prepared.target, mode, prepared.temporary);
    // Nothing is dropped here: the name tried last may be another writer's file.
    if (fd < 0)
        return std::nullopt;

    bool ok = true;
    if (original) {
        // open() applied the umask; the replacement takes exactly the original's mode and owner.
        ok = ::fchmod(fd, mode) == 0;
        if (ok && (original->owner != ::geteuid() || original->group != ::getegid()))
            (void)!::fchown(fd, original->owner, original->group);
    }
    // Synced before the rename, so that a crash does not leave the target's name on contents that
    // never reached the disk.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    struct stat written;
    // Read after the last write; the rename keeps inode, size and modification time, so the stamp
    // also fits the installed file.
    ok = ok && ::fstat(fd, &written) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        DropHostFile(prepared);
        return std::nullopt;
    }
    prepared.stamp = StampOf(written);
    return prepared;
}

bool InstallHostFile(const PreparedFile& prepared)
{
    // Both names are in one folder, where rename swaps the new file in as a single step.
    return ::rename(prepared.temporary.c_str(), prepared.target.c_str()) == 0;
}

void DropHostFile(const PreparedFile& prepared) { ::unlink(prepared.temporary.c_str()); }

} // namespace profile
