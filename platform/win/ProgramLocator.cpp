/*
 * Finds the host file behind a program or document name and gives either its path or the error
 * code for the caller. Locate sends a name with a folder or drive in it to AtPath, which looks in
 * that one place, and takes a bare name through the DOS folders with InDosFolder and then through
 * $PATH with OnPath. The first match wins, so the order of the steps decides which of several
 * files of one name starts.
 */
#include "platform/win/ProgramLocator.h"

#include "platform/dos/DosNamespace.h"
#include "platform/dos/CommandArguments.h"
#include "platform/win/Shell.h"

#include <cstdlib>
#include <unistd.h>

namespace win {

namespace {

// Only a dot after the last separator counts: in C:\A.B\RUN the dot is at 4 and the last separator
// at 6, so RUN has no extension. A name ending in a dot does have one here and gets no ".EXE".
bool HasExtension(std::string_view file)
{
    const std::size_t dot = file.find_last_of('.');
    const std::size_t separator = file.find_last_of("\\/:");
    return dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
}

// The spellings to try: as written, then with ".EXE" when there is no extension.
std::vector<std::string> Spellings(std::string_view file)
{
    std::vector<std::string> spellings{std::string(file)};
    if (!HasExtension(file))
        spellings.push_back(std::string(file) + ".EXE");
    return spellings;
}

bool Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

LocatedFile ProgramLocator::Locate(std::string_view file, const std::string& dosFolder)
{
    if (file.empty())
        return {{}, ERROR_FILE_NOT_FOUND};
    if (file.find_first_of("\\/:") != std::string_view::npos)
        return AtPath(file, dosFolder);

    const auto& ns = dos::DosNamespace::Current();
    const std::string start = dosFolder.empty() ? ns.CurrentDirectory() : dosFolder;
    // Without a start folder the current DOS directory takes its place. Both spellings are tried
    // in one folder before the next, so RUN.EXE in the start folder wins over RUN in the Windows
    // directory.
    for (const std::string& folder : {start, dos::DosNamespace::WindowsDirectory()}) {
        if (folder.empty())
            continue;
        if (auto found = InDosFolder(folder, file))
            return {*found, 0};
    }
    if (auto found = OnPath(file))
        return {*found, 0};
    return {{}, ERROR_FILE_NOT_FOUND};
}

// A miss is told apart by the folder: ERROR_FILE_NOT_FOUND when it is there but the file is not,
// ERROR_PATH_NOT_FOUND when the folder is missing or the name maps to no host path.
LocatedFile ProgramLocator::AtPath(std::string_view file, const std::string& dosFolder)
{
    const auto& ns = dos::DosNamespace::Current();
    for (const std::string& spelling : Spellings(file)) {
        const auto host = ns.ToHost(dos::CommandArguments::InFolder(spelling, dosFolder));
        if (host && Exists(*host))
            return {*host, 0};
    }
    const auto host = ns.ToHost(dos::CommandArguments::InFolder(file, dosFolder));
    std::error_code ec;
    const bool folderThere = host && std::filesystem::is_directory(host->parent_path(), ec);
    return {{}, folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND};
}

// Existence is enough here, so a folder matches too; the caller sorts out what kind of thing was
// found.
std::optional<std::filesystem::path> ProgramLocator::InDosFolder(const std::string& dosFolder, std::string_view name)
{
    const auto& ns = dos::DosNamespace::Current();
    for (const std::string& spelling : Spellings(name)) {
        const auto host = ns.ToHost(dosFolder + "\\" + spelling);
        if (host && Exists(*host))
            return host;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ProgramLocator::OnPath(std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    for (const std::filesystem::path& folder : PathFolders()) {
        const std::filesystem::path candidate = folder / name;
        std::error_code ec;
        // Unlike the DOS folders, $PATH gives only regular files that this process may execute, so
        // a folder or a data file of the same name does not end the search.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::vector<std::filesystem::path> ProgramLocator::PathFolders()
{
    std::vector<std::filesystem::path> result;
    const char* path = std::getenv("PATH");
    if (!path)
        return result;
    const std::string_view folders(path);
    std::size_t start = 0;
    // For "/bin::/usr/bin" (14 characters) start goes 0, 5, 6 and then 15, which ends the loop
    // with two folders, the empty entry being skipped. The last entry has no colon after it, so
    // its end is the length of the text.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string_view::npos)
            end = folders.size();
        const std::string_view folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty entry would mean the current directory, which every search covers already.
        if (!folder.empty())
            result.emplace_back(folder);
    }
    return result;
}

} // namespace win
