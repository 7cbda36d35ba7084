/*
 * Builds the table of drive letters in the constructor and answers lookups from it in both
 * directions. Z: is mapped first, then the configuration file is applied, then C: is mapped, so
 * the file may move or remove Z: while C: ends up on drive_c. Each folder is stored in normal
 * form, along with its resolved form when symbolic links make that differ, and Locate compares a
 * host path with both.
 */
#include "platform/dos/DriveTable.h"

#include "platform/profile/HostFile.h"
#include "platform/profile/ProfileDocument.h"
#include "platform/profile/ProfileText.h"

#include <cstdlib>
#include <iostream>

namespace dos {

namespace {

int Index(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

// Lexically normal, without the trailing separator that normalising "/a/b/" leaves.
std::filesystem::path Normal(const std::filesystem::path& path)
{
    auto normal = path.lexically_normal();
    // "/a/b/" normalises to a path with an empty file name, and its parent is "/a/b". The root "/"
    // has no file name either, but the second test keeps it as it is.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

// Length of `root` when it is `path` or one of its ancestors (whole components), else -1.
long MatchLength(const std::string& path, const std::string& root)
{
    if (root.empty() || path.compare(0, root.size(), root) != 0)
        return -1;
    // A common beginning is not enough: "/a/bc" starts with "/a/b" but does not lie in it, so a
    // separator must follow. A root that itself ends in one, such as "/", has already matched it.
    if (path.size() == root.size() || root.back() == '/' || path[root.size()] == '/')
        return static_cast<long>(root.size());
    return -1;
}

// A [Drives] value: "~" is the home folder, a relative folder lies in the prefix.
std::filesystem::path HostFolder(const std::string& value, const std::filesystem::path& prefix)
{
    if (value == "~" || value.starts_with("~/")) {
        // "~" leaves an empty rest and "~/x" leaves "x". The slash has to go too: joining an
        // absolute "/x" would discard the home folder.
        if (const char* home = std::getenv("HOME"); home && *home)
            return Normal(std::filesystem::path(home) / value.substr(value.size() > 1 ? 2 : 1));
    }
    const std::filesystem::path folder(value);
    return Normal(folder.is_absolute() ? folder : prefix / folder);
}

} // namespace

DriveTable::DriveTable(const std::filesystem::path& prefix)
{
    Map('Z', "/");
    ReadConfig(prefix);
    Map('C', prefix / "drive_c");
}

void DriveTable::Map(char letter, const std::filesystem::path& root)
{
    Drive drive;
    drive.root = Normal(root);
    std::error_code ec;
    // Fails for a folder that does not exist; resolved then stays empty, and MatchLength never
    // matches an empty root.
    const auto resolved = std::filesystem::canonical(drive.root, ec);
    if (!ec && resolved != drive.root)
        drive.resolved = resolved;
    // The letter is not checked here, so callers must pass A to Z; Index gives -1 for anything
    // else.
    m_drives[Index(letter)] = std::move(drive);
}

void DriveTable::ReadConfig(const std::filesystem::path& prefix)
{
    const auto file = prefix / kConfigName;
    // Read once, at start, with the profile floor's document parser: the namespace needs none of
    // the engine's caching or saving, and so does not depend on the engine.
    profile::FileStamp stamp;
    std::string bytes;
    if (profile::ReadHostFile(file, stamp, bytes) != profile::FileState::Present)
        return;
    const profile::ProfileDocument config(std::move(bytes));
    for (const auto& key : config.KeyNames(kDrivesSection)) {
        // Both "D" and "D:" are accepted as keys.
        const bool letterKey = key.size() == 1 || (key.size() == 2 && key[1] == ':');
        const int index = letterKey ? Index(key[0]) : -1;
        if (index < 0 || index == Index('C')) {
            std::cerr << "tessaly: " << file.string() << ": [" << kDrivesSection << "] " << key
                      << ": not a drive letter that can be mapped (C: is always drive_c)\n";
            continue;
        }
        const std::string value(CutUtf8(config.Value(kDrivesSection, key).value_or(""), profile::kMaxValue));
        if (value.empty())
            m_drives[index].reset();
        else
            Map(static_cast<char>('A' + index), HostFolder(value, prefix));
    }
}

const std::filesystem::path* DriveTable::Root(char letter) const
{
    const int index = Index(letter);
    if (index < 0 || !m_drives[index])
        return nullptr;
    // Points into the table, so it is valid only as long as the table is.
    return &m_drives[index]->root;
}

std::vector<char> DriveTable::Letters() const
{
    std::vector<char> letters;
    for (int i = 0; i < 26; ++i)
        if (m_drives[i])
            letters.push_back(static_cast<char>('A' + i));
    return letters;
}

std::optional<DriveTable::Location> DriveTable::Locate(const std::filesystem::path& hostPath) const
{
    const auto path = Normal(hostPath);
    const std::string& text = path.native();
    std::optional<Location> best;
    long bestLength = -1;
    for (int i = 0; i < 26; ++i) {
        if (!m_drives[i])
            continue;
        for (const auto* root : {&m_drives[i]->root, &m_drives[i]->resolved}) {
            const long length = MatchLength(text, root->native());
            // Only a longer match replaces the best one. With C: at /p/drive_c and Z: at /, the
            // path /p/drive_c/X matches with lengths 10 and 1 and goes to C:. On equal lengths the
            // earlier letter stays.
            if (length > bestLength) {
                bestLength = length;
                best = Location{static_cast<char>('A' + i), path.lexically_relative(*root)};
            }
        }
    }
    // The drive's own folder is "." relative to itself, while Location promises an empty path for
    // the root.
    if (best && best->below == ".")
        best->below.clear();
    return best;
}

} // namespace dos
