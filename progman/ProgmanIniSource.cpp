/*
 * Reads Program Manager's own groups from PROGMAN.INI and the group files it names. GroupFiles
 * turns the Groups section into an ordered list of DOS paths, on which both Groups and SourceFiles
 * build: Groups parses each file through ReadGroupFile, while SourceFiles only maps the paths to
 * host files. Nothing is kept between calls, so each call reads the INI file anew. Paths are
 * resolved through the current platform context, which must exist first.
 */
#include "progman/ProgmanIniSource.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TIniFile.h"
#include "progman/GroupFileReader.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace progman {

namespace {

constexpr const char* kIniName = "PROGMAN.INI";
constexpr const char* kGroupsSection = "Groups";

// The n of a "Group<n>" key, whatever its case; nullopt for other keys such as Order.
std::optional<int> GroupNumber(const std::string& key)
{
    constexpr std::string_view prefix = "GROUP";
    // A bare "Group" has no number and stops here, as does "Order", which is just as long.
    if (key.size() <= prefix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(key[i])) != prefix[i])
            return std::nullopt;
    const auto number = vcl::StrToInt(std::string_view(key).substr(prefix.size()));
    if (!number || *number < 0)
        return std::nullopt;
    return int(*number);
}

// A bare file name is a group file in the Windows directory, as Program Manager keeps them.
std::string QualifiedPath(const std::string& path)
{
    // MAIN.GRP is bare and gets the Windows directory in front; C:MAIN.GRP and GROUPS\MAIN.GRP are
    // passed on unchanged.
    const bool bare = path.find('\\') == std::string::npos
        && !(path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
    return bare ? dos::DosNamespace::WindowsDirectory() + "\\" + path : path;
}

// "C:\WINDOWS\MAIN.GRP" -> "MAIN"
std::string FileStem(const std::string& dosPath)
{
    const std::size_t slash = dosPath.find_last_of("\\:");
    std::string name = slash == std::string::npos ? dosPath : dosPath.substr(slash + 1);
    // A dot in first place is no ending, so a file called .GRP keeps its name and the fallback
    // group name does not become empty.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

bool ProgmanIniSource::Present()
{
    const auto path = platform::PlatformContext::Current().Dos().ProfilePath(kIniName);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::vector<std::string> ProgmanIniSource::GroupFiles()
{
    const vcl::TIniFile ini(kIniName);
    std::map<int, std::string> byNumber;
    std::vector<int> fileOrder;
    for (const auto& key : ini.ReadSection(kGroupsSection)) {
        const auto number = GroupNumber(key);
        // The first key with a given number wins. A key with an empty value does not claim its
        // number, since it is skipped before being stored.
        if (!number || byNumber.count(*number))
            continue;
        const std::string value = ini.ReadString(kGroupsSection, key, "");
        if (value.empty())
            continue;
        byNumber[*number] = value;
        fileOrder.push_back(*number);
    }

    std::vector<int> order;
    std::set<int> taken;
    // Order is a list of group numbers parted by blanks. With groups 1, 2 and 3 and an Order of "3
    // 1 3 9", the repeated 3 and the unknown 9 are dropped, giving 3, 1; the loop after it appends
    // 2, so a group missing from Order is still offered.
    std::istringstream listed(ini.ReadString(kGroupsSection, "Order", ""));
    for (std::string word; listed >> word;) {
        const auto number = vcl::StrToInt(word);
        if (number && byNumber.count(int(*number)) && taken.insert(int(*number)).second)
            order.push_back(int(*number));
    }
    for (int number : fileOrder)
        if (taken.insert(number).second)
            order.push_back(number);

    std::vector<std::string> files;
    for (int number : order)
        files.push_back(QualifiedPath(byNumber[number]));
    return files;
}

std::optional<ProgramGroup> ProgmanIniSource::ReadGroupFile(const std::string& dosPath)
{
    const auto hostPath = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!hostPath)
        return std::nullopt;
    std::ifstream file(*hostPath, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The buffer has the reader's full limit, and a shorter file ends the read early with the
    // stream in a failed state. That is expected, so the byte count from gcount is used instead of
    // the stream's state. An empty file leaves no bytes, which the reader rejects.
    std::vector<std::uint8_t> bytes(GroupFileReader::kMaxFileSize);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(file.gcount()));

    auto group = GroupFileReader::Read(bytes, FileStem(dosPath));
    if (!group)
        return std::nullopt;
    group->groupFile = dosPath;
    // An item without an icon path shows the icon of the program its command line starts.
    for (auto& item : group->items)
        if (item.iconPath.empty())
            item.iconPath = item.commandLine.substr(0, item.commandLine.find(' '));
    return group;
}

std::vector<std::filesystem::path> ProgmanIniSource::SourceFiles()
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    const auto ini = ns.ProfilePath(kIniName);
    std::error_code ec;
    if (!ini || !std::filesystem::is_regular_file(*ini, ec))
        return {};
    // The INI file comes first. Group files are added without being parsed, so one that Groups
    // leaves out as damaged can still be listed here.
    std::vector<std::filesystem::path> files{*ini};
    for (const auto& path : GroupFiles())
        if (auto hostPath = ns.ToHost(path))
            files.push_back(std::move(*hostPath));
    return files;
}

std::vector<ProgramGroup> ProgmanIniSource::Groups()
{
    std::vector<ProgramGroup> groups;
    // A file that cannot be opened or parsed is passed over, and the others keep their order.
    for (const auto& path : GroupFiles())
        if (auto group = ReadGroupFile(path))
            groups.push_back(std::move(*group));
    return groups;
}

} // namespace progman
