#include "progman/SourceStamp.h"

#include "progman/DesktopEntrySource.h"
#include "progman/IconThemeLookup.h"
#include "progman/ProgmanIniSource.h"
#include "progman/XdgBaseDirs.h"

#include <algorithm>
#include <sys/stat.h>

namespace progman {

namespace {

// File times come from a clock that ticks coarsely; a second is well beyond its tick.
constexpr std::int64_t kSettleNanoseconds = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

} // namespace

SourceStamp SourceStamp::Take(std::chrono::system_clock::time_point now)
{
    SourceStamp stamp;
    stamp.m_taken = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();

    std::vector<std::filesystem::path> files = ProgmanIniSource::SourceFiles();
    const auto dirs = XdgBaseDirs::FromEnvironment();
    stamp.m_iconTheme = IconThemeLookup::CurrentThemeName(dirs);
    for (auto& entry : DesktopEntrySource(dirs, stamp.m_iconTheme).EntryFiles())
        files.push_back(std::move(entry));
    for (const auto& file : files) {
        struct stat status {};
        if (::stat(file.c_str(), &status) != 0)
            continue;
        // The change time moves with every write and every replacement, even one that keeps an
        // old modification time (as unpacking a package does).
        const std::int64_t changed = Nanoseconds(status.st_ctim);
        stamp.m_newest = std::max(stamp.m_newest, changed);
        stamp.m_files.emplace_back(file.native(), std::uint64_t(status.st_ino), changed, Nanoseconds(status.st_mtim),
                                   std::uintmax_t(status.st_size));
    }
    return stamp;
}

bool SourceStamp::StillMatches(const SourceStamp& earlier) const
{
    return earlier.m_newest + kSettleNanoseconds < earlier.m_taken && m_files == earlier.m_files
        && m_iconTheme == earlier.m_iconTheme;
}

} // namespace progman
