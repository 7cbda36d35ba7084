/*
 * Fills a new prefix in two stages. CreateFolders works on plain host paths, since no drive is
 * mapped yet; CreateWindowsDirectory runs once the namespace can translate, and finds existing
 * files whatever their case. Both put files in place through WriteNew, which writes a temporary
 * file and links it to its final name, or falls back to WriteInPlace. Errors travel upward as
 * text, an empty string meaning success, and the first one ends the stage.
 */
#include "platform/dos/PrefixSetup.h"

#include "platform/dos/DosNamespace.h"
#include "platform/dos/DriveTable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace dos {

namespace {

// One line of WIN.INI's [sounds] section: the key, the wave's file name without its folder, and
// the text after the comma.
struct SoundEvent {
    const char* key;
    const char* wave;
    const char* description;
};

// The seven system events with the waves and descriptions a fresh Windows 3.1 records.
constexpr SoundEvent kSoundEvents[] = {
    {"SystemAsterisk", "CHORD.WAV", "Asterisk"},
    {"SystemDefault", "DING.WAV", "Default Beep"},
    {"SystemExclamation", "CHORD.WAV", "Exclamation"},
    {"SystemExit", "CHIMES.WAV", "Windows Exit"},
    {"SystemHand", "CHORD.WAV", "Critical Stop"},
    {"SystemQuestion", "CHORD.WAV", "Question"},
    {"SystemStart", "TADA.WAV", "Windows Start"},
};

// Joins lines with CRLF, the line end Windows writes.
std::string CrlfLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Reason(const std::filesystem::path& path, int error)
{
    return path.string() + ": " + std::strerror(error);
}

// write() may take only part of the bytes, so the loop goes on from `done`. On failure errno is
// left for the caller to read.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    // The data is flushed before the caller links the file, so the final name does not appear
    // ahead of its content.
    return ::fsync(fd) == 0;
}

std::string CreateFolder(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        return Reason(path, ec.value());
    if (!std::filesystem::is_directory(path, ec))
        return path.string() + ": not a folder";
    return {};
}

} // namespace

std::string PrefixSetup::CreateFolders(const std::filesystem::path& prefix)
{
    if (prefix.empty())
        return "no prefix folder (set TESSALY_PREFIX or HOME)";
    if (auto error = CreateFolder(prefix / "drive_c"); !error.empty())
        return error;
    const auto config = prefix / DriveTable::kConfigName;
    std::error_code ec;
    // A check that fails counts as "exists": the configuration is then left alone and setup goes
    // on.
    if (std::filesystem::exists(config, ec) || ec)
        return {};
    return WriteNew(config, ConfigText());
}

std::string PrefixSetup::CreateWindowsDirectory(const DosNamespace& ns)
{
    // An existing folder spelt "Windows" comes back under that spelling, so it is used instead of
    // a second one being made beside it.
    const auto windows = ns.ToHost(DosNamespace::WindowsDirectory());
    if (!windows)
        return "drive C: is not mapped";
    if (auto error = CreateFolder(*windows); !error.empty())
        return error;
    const std::pair<const char*, std::string> files[] = {
        {"WIN.INI", WinIniText()},
        {"SYSTEM.INI", SystemIniText()},
        // The built-in programs' names, so launch entries and icons that name them find a file;
        // starting them runs the layer's own stand-ins.
        {"NOTEPAD.EXE", "Tessaly built-in program: notepad\r\n"},
        {"WINHELP.EXE", "Tessaly built-in program: winhelp\r\n"},
    };
    for (const auto& [name, text] : files) {
        const auto path = ns.ToHost(DosNamespace::WindowsDirectory() + "\\" + name);
        std::error_code ec;
        // Each file is checked by itself, so a missing SYSTEM.INI is added next to a WIN.INI the
        // user has already changed.
        if (!path || std::filesystem::exists(*path, ec))
            continue;
        if (auto error = WriteNew(*path, text); !error.empty())
            return error;
    }
    return CopyBuiltinSavers(ns);
}

std::string PrefixSetup::CopyBuiltinSavers(const DosNamespace& ns)
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Not knowing the program's location is no error; the prefix just gets no savers. A missing
    // "savers" folder likewise gives an empty loop.
    if (ec)
        return {};
    // Beside the program, where the build and the install put them; none beside other programs.
    for (const auto& entry : std::filesystem::directory_iterator(program.parent_path() / "savers", ec)) {
        const auto path = ns.ToHost(DosNamespace::WindowsDirectory() + "\\" + entry.path().filename().string());
        // A saver already in the Windows directory is kept, even if the one beside the program
        // differs.
        if (!path || std::filesystem::exists(*path, ec) || !entry.is_regular_file(ec))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in)
            return entry.path().string() + ": cannot be read";
        // The extra parentheses round the first argument keep this from being read as a function
        // declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (auto error = WriteNew(*path, bytes); !error.empty())
            return error;
    }
    return {};
}

std::string PrefixSetup::WinIniText()
{
    std::string sounds;
    // The second event gives "SystemDefault=C:\WINDOWS\DING.WAV,Default Beep".
    for (const auto& event : kSoundEvents)
        sounds += std::string(event.key) + "=" + DosNamespace::WindowsDirectory() + "\\" + event.wave + ","
            + event.description + "\r\n";
    // [sounds] has to stay the last section in the list, because the event lines are appended
    // straight after it.
    return CrlfLines({
               "[windows]",
               "load=",
               "run=",
               "Beep=yes",
               "Programs=com exe bat pif",
               "Documents=",
               "ScreenSaveActive=0",
               "ScreenSaveTimeOut=120",
               "",
               "[Desktop]",
               "Pattern=(None)",
               "Wallpaper=(None)",
               "TileWallpaper=0",
               "",
               "[sounds]",
           })
        + sounds;
}

std::string PrefixSetup::SystemIniText()
{
    return CrlfLines({
        "[boot]",
        "shell=progman.exe",
        "SCRNSAVE.EXE=",
    });
}

std::string PrefixSetup::ConfigText()
{
    // The sample drive line is commented out, so the template itself maps nothing.
    return "; Host configuration of this prefix.\n"
           "[Drives]\n"
           "; One line per further DOS drive: letter=host folder (absolute, ~/..., or inside\n"
           "; the prefix). C: is always drive_c; Z: is / unless given here; Z= removes it.\n"
           "; D=/media/cdrom\n";
}

// For WIN.INI in process 1234 the temporary name is ".WIN.INI.1234". It lies in the same folder
// because a hard link cannot cross filesystems.
std::string PrefixSetup::WriteNew(const std::filesystem::path& path, const std::string& bytes)
{
    // Written under a temporary name and linked in: a crash leaves no half file, and link()
    // fails rather than replace a file that appeared meanwhile.
    const auto temp = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()));
    ::unlink(temp.c_str()); // left by an earlier crash of a process with this id
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return Reason(path, errno);
    const bool written = WriteAll(fd, bytes);
    // Saved at once, since close() and unlink() may change errno.
    const int writeError = errno;
    ::close(fd);
    // If link() reports EEXIST, someone else has created the file first; theirs stays and the
    // result is success.
    std::string error;
    if (!written)
        error = Reason(path, writeError);
    else if (::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)
        error = errno == EPERM || errno == ENOTSUP ? WriteInPlace(path, bytes) : Reason(path, errno);
    ::unlink(temp.c_str());
    // Removing the temporary name does not touch the finished file, which lives on under the name
    // link() gave it.
    return error;
}

std::string PrefixSetup::WriteInPlace(const std::filesystem::path& path, const std::string& bytes)
{
    // For filesystems without hard links; O_EXCL still never replaces a file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // As in WriteNew, a file that is already there counts as success.
    if (fd < 0)
        return errno == EEXIST ? std::string() : Reason(path, errno);
    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    ::close(fd);
    // Here the bytes go straight to the final name, so a failed write must remove the partial
    // file; otherwise the next start would find it and skip it.
    if (written)
        return {};
    ::unlink(path.c_str());
    return Reason(path, writeError);
}

} // namespace dos
