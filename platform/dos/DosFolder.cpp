/*
 * Turns a typed DOS path into the spelling found on the host, and lists what lies below a DOS
 * folder. Every listing goes through one directory walk, which maps the folder to the host through
 * the current PlatformContext's namespace, keeps the wanted kind and sorts the names; a mask is
 * applied to the finished list afterwards. Nothing is kept between calls, so each listing walks
 * the directory again, and a folder that cannot be mapped gives an empty list rather than an
 * error.
 */
#include "platform/dos/DosFolder.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/DosPath.h"

#include <algorithm>
#include <filesystem>

namespace dos {

namespace {

enum class Kind { Files, Folders };

// Hidden host names, and names no DOS path can reach, are left out.
bool Listable(const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    // A backslash is legal in a host name but separates components in a DOS path. The cast matters
    // where char is signed: bytes from 0x80 up would be negative and count as control characters,
    // hiding names with non-ASCII letters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

std::vector<std::string> Entries(const std::string& folder, Kind kind)
{
    std::vector<std::string> names;
    const auto host = platform::PlatformContext::Current().Dos().ToHost(folder);
    if (!host)
        return names;
    std::error_code ec;
    // Opening and stepping both report through ec, so an unreadable folder ends the loop instead
    // of throwing, and the names gathered so far are kept.
    for (std::filesystem::directory_iterator it(*host, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!Listable(name))
            continue;
        // A separate error code, so that one entry whose status cannot be read is dropped without
        // ending the walk. Both tests follow symbolic links: a link to a folder is listed as a
        // folder.
        std::error_code statError;
        const bool folder = it->is_directory(statError);
        const bool file = it->is_regular_file(statError);
        if (kind == Kind::Folders ? folder : file)
            names.push_back(name);
    }
    // The host can hold both "Readme" and "README"; the exact comparison gives such a pair a fixed
    // order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = FoldCase(a), fb = FoldCase(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

bool Glob(std::string_view name, std::string_view mask)
{
    if (mask.empty())
        return name.empty();
    if (mask[0] == '*') {
        // Tries every split, from the star taking nothing to it taking the whole rest. For
        // "AB.TXT" against "*.TXT", skip 0 and 1 fail on the dot and skip 2 leaves ".TXT", which
        // matches.
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (Glob(name.substr(skip), mask.substr(1)))
                return true;
        return false;
    }
    if (name.empty())
        return false;
    const bool same = mask[0] == '?' || FoldCase(name.substr(0, 1)) == FoldCase(mask.substr(0, 1));
    return same && Glob(name.substr(1), mask.substr(1));
}

} // namespace

std::optional<std::string> DosFolder::Resolve(std::string_view dosPath)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    auto parsed = DosPath::Parse(dosPath);
    if (!parsed)
        return std::nullopt;
    if (!parsed->IsAbsolute()) {
        const auto base = DosPath::Parse(ns.CurrentDirectory());
        // The current directory is empty when no drive holds it, and Parse refuses an empty path,
        // so a relative path then resolves to nothing.
        if (!base)
            return std::nullopt;
        parsed = parsed->Against(*base);
    }
    const auto host = ns.ToHost(parsed->ToString());
    const auto* root = ns.DriveRoot(parsed->Drive());
    std::error_code ec;
    if (!host || !root || !std::filesystem::is_directory(*host, ec))
        return std::nullopt;
    // The host path holds each component as found there, so its part below the drive is the
    // DOS spelling; taken apart like this the path stays on the drive it was given on.
    std::string text{parsed->Drive(), ':', '\\'};
    // With the drive at /p/drive_c, the host folder /p/drive_c/WINDOWS leaves "WINDOWS". The
    // drive's own folder leaves ".", which the loop drops, so the result stays "C:\".
    const auto below = host->lexically_relative(*root);
    bool first = true;
    for (const auto& component : below) {
        const std::string part = component.string();
        if (part.empty() || part == ".")
            continue;
        if (!first)
            text += '\\';
        text += part;
        first = false;
    }
    return text;
}

std::vector<DirectoryRow> DosFolder::TreeRows(const std::string& folder)
{
    std::vector<DirectoryRow> rows;
    const auto parsed = DosPath::Parse(folder);
    if (!parsed || !parsed->IsAbsolute())
        return rows;
    std::string path{parsed->Drive(), ':', '\\'};
    rows.push_back({path, path, 0, true});
    for (const std::string& component : parsed->Components()) {
        path = Join(path, component);
        rows.push_back({component, path, int(rows.size()), true});
    }
    // Taken before the loop, as rows grows inside it. For "C:\A\B" the open rows have depths 0, 1
    // and 2, and every subfolder gets 3.
    const int depth = int(rows.size());
    for (const std::string& name : Subfolders(folder))
        rows.push_back({name, Join(folder, name), depth, false});
    return rows;
}

std::vector<std::string> DosFolder::Subfolders(const std::string& folder) { return Entries(folder, Kind::Folders); }

std::vector<std::string> DosFolder::Files(const std::string& folder, std::string_view mask)
{
    std::vector<std::string> names = Entries(folder, Kind::Files);
    std::erase_if(names, [mask](const std::string& name) { return !MatchesMask(name, mask); });
    return names;
}

bool DosFolder::MatchesMask(std::string_view name, std::string_view mask)
{
    // Glob would insist on a dot for "*.*", so that mask is taken first to let a name such as
    // "MAKEFILE" through.
    return mask == "*.*" || Glob(name, mask);
}

std::string DosFolder::Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    // A root such as "C:\" already ends in the separator; other folders need one added.
    return folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string DosFolder::Shown(std::string_view name)
{
    std::string shown(name);
    for (char& c : shown)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return shown;
}

} // namespace dos
