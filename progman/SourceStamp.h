#pragma once
// What a reading of the groups was made from: PROGMAN.INI and its group files, every desktop
// entry file, each with its identity, change and modification times and size, and the icon theme. A reading stays good
// while a new stamp is equal to the one taken before it, so a server answers a "GROUPS" request
// without reading every entry again when nothing has changed.
#include <chrono>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace progman {

class SourceStamp {
public:
    // The stamp of the sources as they are at `now`.
    static SourceStamp Take(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // True when a reading made just after `earlier` was taken is still what reading now gives:
    // the same files with the same times and sizes, none of them changed so shortly before that
    // a second change in the same tick of the file system's clock could hide behind the first.
    bool StillMatches(const SourceStamp& earlier) const;

private:
    // Path, inode, change time, modification time, size.
    using File = std::tuple<std::string, std::uint64_t, std::int64_t, std::int64_t, std::uintmax_t>;

    std::vector<File> m_files;
    std::string m_iconTheme;
    std::int64_t m_taken = 0;
    std::int64_t m_newest = 0;
};

} // namespace progman
