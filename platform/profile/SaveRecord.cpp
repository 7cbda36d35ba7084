#include "platform/profile/SaveRecord.h"

#include "platform/LogCategories.h"

#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {

namespace {

constexpr std::string_view kPrefix = ".profile-commit.";
constexpr std::string_view kUnfinished = ".tmp";
// The record's text: this, then each replacement's and its file's path, then kEnd, each ended by
// a NUL (no path holds one).
constexpr std::string_view kHead = "tessaly profile save";
constexpr std::string_view kEnd = "end";

// The writer's process id of a record's name (unfinished when the name says so), or 0 for any
// other name.
pid_t RecordWriter(std::string_view name, bool& unfinished)
{
    if (!name.starts_with(kPrefix))
        return 0;
    name.remove_prefix(kPrefix.size());
    unfinished = name.ends_with(kUnfinished);
    if (unfinished)
        name.remove_suffix(kUnfinished.size());
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), writer);
    return name.empty() || error != std::errc() || end != name.data() + name.size() || writer <= 0 ? 0 : writer;
}

// A regular file of this user, not a link.
bool IsOwnFile(int folderFd, const char* name)
{
    struct stat st;
    return ::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool IsOwnFile(const std::filesystem::path& path) { return IsOwnFile(AT_FDCWD, path.c_str()); }

// The replacements a record's text names, each checked to be one the writer made for its file;
// `whole` tells whether the record was finished.
std::vector<PreparedFile> Replacements(std::string_view text, pid_t writer, bool& whole)
{
    std::vector<std::string_view> fields;
    for (std::size_t end; (end = text.find('\0')) != std::string_view::npos; text.remove_prefix(end + 1))
        fields.push_back(text.substr(0, end));
    whole = text.empty() && fields.size() >= 2 && fields.front() == kHead && fields.back() == kEnd &&
            fields.size() % 2 == 0;
    std::vector<PreparedFile> files;
    for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
        PreparedFile file{std::filesystem::path(fields[i]), std::filesystem::path(fields[i + 1]), {}};
        if (IsTemporaryOf(file.temporary, file.target, writer))
            files.push_back(std::move(file));
        else
            whole = false;
    }
    return files;
}

// Completes or drops the save that a dead writer's finished record names; false when a
// replacement could not be put in place, and the record stays for the next start.
bool CompleteSave(const std::filesystem::path& record, pid_t writer)
{
    FileStamp stamp;
    std::string text;
    if (ReadHostFile(record, stamp, text) != FileState::Present)
        return false;
    bool whole = false;
    const std::vector<PreparedFile> files = Replacements(text, writer, whole);
    std::set<std::filesystem::path> folders;
    bool done = true;
    for (const PreparedFile& file : files) {
        if (!IsOwnFile(file.temporary))
            continue; // renamed before the kill
        if (!whole)
            DropHostFile(file);
        else if (InstallHostFile(file))
            folders.insert(file.target.parent_path());
        else
            done = false;
    }
    for (const auto& folder : folders)
        done = SyncFolder(folder) && done;
    qCInfo(lcProfile) << (whole ? "completed" : "dropped") << "the save that process" << writer << "left in"
                      << record.parent_path().c_str();
    return done;
}

} // namespace

SaveRecord::SaveRecord(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::filesystem::path SaveRecord::Path() const
{
    return m_folder / (std::string(kPrefix) + std::to_string(::getpid()));
}

bool SaveRecord::Write(const std::vector<PreparedFile>& files) const
{
    std::string text(kHead);
    text += '\0';
    for (const PreparedFile& file : files) {
        text += file.temporary.native() + '\0';
        text += file.target.native() + '\0';
    }
    text += kEnd;
    text += '\0';
    const std::filesystem::path path = Path();
    const std::filesystem::path unfinished = path.native() + std::string(kUnfinished);
    const int fd = ::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(unfinished.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(unfinished.c_str());
        return false;
    }
    if (!SyncFolder(m_folder)) {
        // Not durable: the save goes on without it, as it is not yet made.
        Remove();
        return false;
    }
    return true;
}

void SaveRecord::Remove() const { ::unlink(Path().c_str()); }

void SaveRecord::CompleteLeftSaves(const std::filesystem::path& folder)
{
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    std::vector<std::pair<std::string, pid_t>> records;
    while (const dirent* entry = ::readdir(listing)) {
        bool unfinished = false;
        const pid_t writer = RecordWriter(entry->d_name, unfinished);
        // A process that may still run may still be saving.
        if (writer == 0 || MayRun(writer) || !IsOwnFile(folderFd, entry->d_name))
            continue;
        if (unfinished)
            ::unlinkat(folderFd, entry->d_name, 0);
        else
            records.emplace_back(entry->d_name, writer);
    }
    ::closedir(listing);
    for (const auto& [name, writer] : records)
        if (CompleteSave(folder / name, writer))
            ::unlink((folder / name).c_str());
}

} // namespace profile
