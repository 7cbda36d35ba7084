#include "platform/dos/DirectoryCache.h"

#include <algorithm>
#include <sys/stat.h>

namespace dos {

namespace {

// Bound on remembered folders; past it the cache starts again rather than grow without end.
constexpr std::size_t kMaxFolders = 4096;
// Filesystems that keep whole seconds (FAT keeps two) stamp later changes with the same time.
constexpr time_t kCoarseStampSeconds = 2;

bool Before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A listing read at `readAt` sees every change whose stamp differs from `modified`: the kernel
// stamps with the coarse clock, so a change after the reading gets a stamp >= readAt.
bool Trusted(const timespec& modified, const timespec& readAt)
{
    timespec limit = modified;
    if (modified.tv_nsec == 0)
        limit.tv_sec += kCoarseStampSeconds;
    return Before(limit, readAt);
}

} // namespace

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

bool DirectoryCache::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec
        && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<std::string> DirectoryCache::Find(const std::filesystem::path& hostDir, std::string_view name)
{
    struct stat info {};
    if (::stat(hostDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    const Stamp stamp{info.st_dev, info.st_ino, info.st_mtim};

    std::lock_guard lock(m_mutex);
    auto it = m_listings.find(hostDir.native());
    if (it == m_listings.end() || !it->second.trusted || !(it->second.stamp == stamp)) {
        auto listing = Read(hostDir, stamp);
        if (!listing) {
            if (it != m_listings.end())
                m_listings.erase(it);
            return std::nullopt;
        }
        if (it == m_listings.end()) {
            if (m_listings.size() >= kMaxFolders)
                m_listings.clear();
            it = m_listings.emplace(hostDir.native(), std::move(*listing)).first;
        } else {
            it->second = std::move(*listing);
        }
    }
    const auto match = it->second.byFolded.find(FoldCase(name));
    if (match == it->second.byFolded.end())
        return std::nullopt;
    const auto& names = match->second;
    if (std::find(names.begin(), names.end(), name) != names.end())
        return std::string(name);
    return names.front();
}

std::optional<DirectoryCache::Listing> DirectoryCache::Read(const std::filesystem::path& hostDir, const Stamp& stamp)
{
    Listing listing;
    listing.stamp = stamp;
    timespec readAt{};
    clock_gettime(CLOCK_REALTIME_COARSE, &readAt);
    listing.trusted = Trusted(stamp.modified, readAt);

    std::error_code ec;
    std::filesystem::directory_iterator it(hostDir, ec);
    if (ec)
        return std::nullopt;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().native();
        listing.byFolded[FoldCase(entry)].push_back(std::move(entry));
    }
    if (ec)
        return std::nullopt;
    for (auto& [folded, names] : listing.byFolded)
        std::sort(names.begin(), names.end());
    return listing;
}

} // namespace dos
