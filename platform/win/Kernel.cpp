/*
 * Puts a handful of KERNEL calls on top of POSIX file calls and the current platform context.
 * _lopen turns a DOS path into a host path and hands out a plain file descriptor, which _llseek,
 * _hread and _lclose pass straight to the system, so the caller must close it. FindFile yields a
 * DOS path that can go to _lopen. Starting a program and the end-of-session handler are left to
 * the host's Programs().
 */
#include "platform/win/Kernel.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"
#include "platform/host/RuntimeFolder.h"
#include "platform/win/ProgramLocator.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace win {

namespace {

// The folders OpenFile searches for a name without one, in its order. The layer's DOS
// environment is the process's own, so PATH's folders are the host's, in their DOS form.
std::vector<std::string> SearchFolders()
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    const std::string windows = dos::DosNamespace::WindowsDirectory();
    std::vector<std::string> folders{ns.CurrentDirectory(), windows, windows + "\\SYSTEM"};
    for (const std::filesystem::path& folder : ProgramLocator::PathFolders())
        folders.push_back(ns.ToDos(folder));
    return folders;
}

} // namespace

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    const std::string directory = dos::DosNamespace::WindowsDirectory();
    const auto needed = static_cast<UINT>(directory.size() + 1);
    // With "C:\WINDOWS", 10 characters, needed is 11: a size of 11 copies and returns 10, a size
    // of 10 copies nothing and returns 11. A result below size therefore means the buffer was
    // filled.
    if (!buffer || size < needed)
        return needed;
    std::memcpy(buffer, directory.c_str(), needed);
    return static_cast<UINT>(directory.size());
}

std::string FindFile(std::string_view name)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    // A colon counts as a folder too, so "C:NAME" is checked as it stands and not searched for.
    if (name.find_first_of("\\/:") != std::string_view::npos)
        return ns.FileExists(name) ? std::string(name) : std::string();
    for (const std::string& folder : SearchFolders()) {
        // An empty folder would make the path "\name", which looks in a root folder instead, so it
        // is skipped.
        if (folder.empty())
            continue;
        // A root such as "C:\" already ends with its backslash; other folders get one.
        const std::string path = folder + (folder.ends_with('\\') ? "" : "\\") + std::string(name);
        if (ns.FileExists(path))
            return path;
    }
    return {};
}

HFILE _lopen(const char* path, int mode)
{
    if (!path || mode != OF_READ)
        return HFILE_ERROR;
    const auto host = platform::PlatformContext::Current().Dos().ToHost(path);
    if (!host)
        return HFILE_ERROR;
    dos::RegularFile file = dos::RegularFile::Open(*host);
    // Release lets the descriptor outlive the local RegularFile; from here on it belongs to the
    // caller.
    return file.IsOpen() ? file.Release() : HFILE_ERROR;
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The origin indexes kWhence, whose order follows FILE_BEGIN, FILE_CURRENT and FILE_END (0 to
    // 2), so the range is checked first.
    if (origin < FILE_BEGIN || origin > FILE_END)
        return HFILE_ERROR;
    const off_t position = ::lseek(file, offset, kWhence[origin]);
    return position < 0 || position > 0x7FFFFFFF ? HFILE_ERROR : LONG(position);
}

LONG _hread(HFILE file, void* buffer, LONG count)
{
    if (count < 0)
        return HFILE_ERROR;
    auto* bytes = static_cast<char*>(buffer);
    LONG total = 0;
    // A read may stop early on a pipe or a signal; only the end of the file makes it short.
    while (total < count) {
        const ssize_t got = ::read(file, bytes + total, std::size_t(count - total));
        if (got < 0 && errno == EINTR)
            continue;
        // An error after some bytes have arrived returns the count so far, since the buffer
        // already holds them; HFILE_ERROR means that nothing was read.
        if (got < 0)
            return total > 0 ? total : HFILE_ERROR;
        if (got == 0)
            break;
        total += LONG(got);
    }
    return total;
}

HFILE _lclose(HFILE file) { return ::close(file) == 0 ? 0 : HFILE_ERROR; }

int CreateProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder)
{
    return platform::PlatformContext::Current().Host().Programs().StartProcess(argv, folder, {});
}

void SetEndSessionHandler(std::function<void()> handler)
{
    platform::PlatformContext::Current().Host().Programs().OnEndRequest(std::move(handler));
}

std::optional<std::filesystem::path> GetRuntimeFolder() { return host::RuntimeFolder(); }

} // namespace win
