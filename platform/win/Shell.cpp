/*
 * Puts SHELL's C-style functions on top of the parts that do the work. The icon calls read a file
 * into memory, let IconExtractor pick an image and store it in the context's icon store, whose
 * handle the caller gets. The start calls only tidy their arguments, null pointers included, and
 * pass them to ShellLauncher. The runner calls go to the context's RunnerPrefix and StartWatch, so
 * their state lives there and not here.
 */
#include "platform/win/Shell.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/win/BuiltinPrograms.h"
#include "platform/dos/CommandArguments.h"
#include "platform/win/IconExtractor.h"
#include "platform/win/IconStore.h"
#include "platform/win/Kernel.h"
#include "platform/win/Profile.h"
#include "platform/win/RunnerPrefix.h"
#include "platform/win/ShellLauncher.h"
#include "platform/win/StartWatch.h"
#include "platform/win/Window.h"

#include <optional>
#include <vector>

namespace win {

namespace {

// Icons sit in the first part of any module worth showing; a larger file is read this far.
constexpr std::size_t kMaxRead = 256u << 20;

// The file's bytes; a name without a folder is searched as OpenFile searches it.
std::optional<std::vector<std::uint8_t>> ReadHostFile(const char* dosPath)
{
    // FindFile gives a DOS path, or an empty string when there is no such file, so the result
    // still has to be mapped to the host.
    const std::string found = FindFile(dosPath);
    if (found.empty())
        return std::nullopt;
    const auto host = platform::PlatformContext::Current().Dos().ToHost(found);
    if (!host)
        return std::nullopt;
    dos::RegularFile file = dos::RegularFile::Open(*host);
    const auto read = file.IsOpen() ? file.ReadAll(kMaxRead) : std::nullopt;
    if (!read)
        return std::nullopt;
    return std::vector<std::uint8_t>(read->begin(), read->end());
}

// A built-in has exactly one icon: the count is 1, index 0 gives a handle and any other index 0.
// The count 1 has the same value as kNotAnIconFile, so callers must read the answer by what they
// asked for.
HICON BuiltinIcon(const BuiltinProgram& builtin, UINT index)
{
    if (index == kIconCount)
        return 1;
    return index == 0 ? platform::PlatformContext::Current().Icons().Add(BuiltinPrograms::Icon(builtin)) : 0;
}

// The icon's handle; 0, said on tessaly.picture, when the image is null (no such icon, or none of
// its images decodes).
HICON AddIcon(const QImage& image, const char* file, UINT index)
{
    if (image.isNull())
        qCWarning(lcPicture) << "no icon: icon" << index << "of" << file << "does not load";
    return platform::PlatformContext::Current().Icons().Add(image);
}

} // namespace

HICON ExtractIcon(HINSTANCE instance, const char* file, UINT index)
{
    (void)instance; // the icon belongs to no task here
    if (!file || !*file)
        return 0;
    const BuiltinProgram* builtin = BuiltinPrograms::Find(file);
    const auto bytes = ReadHostFile(file);
    if (!bytes && !builtin)
        qCWarning(lcPicture) << "no icon: cannot read" << file;
    // A built-in needs no file at all: its own icon answers when the file cannot be read.
    if (!bytes)
        return builtin ? BuiltinIcon(*builtin, index) : 0;
    const IconExtractor icons(*bytes);
    // The Windows directory's stand-in files need not carry icons of their own.
    if (builtin && icons.Count() == 0)
        return BuiltinIcon(*builtin, index);
    if (icons.FileKind() == IconExtractor::Kind::Other) {
        qCWarning(lcPicture) << "no icon:" << file << "is no program, icon file or picture";
        return kNotAnIconFile;
    }
    if (index == kIconCount)
        return HICON(icons.Count());
    return AddIcon(icons.Image(index), file, index);
}

// Stricter than ExtractIcon: a program module is refused even when it holds icons, and each
// failure gives 0, never kNotAnIconFile.
HICON LoadIconFromFile(const char* icoFile)
{
    if (!icoFile || !*icoFile)
        return 0;
    const auto bytes = ReadHostFile(icoFile);
    if (!bytes) {
        qCWarning(lcPicture) << "no icon: cannot read" << icoFile;
        return 0;
    }
    const IconExtractor icons(*bytes);
    const auto kind = icons.FileKind();
    if (kind != IconExtractor::Kind::IconFile && kind != IconExtractor::Kind::Picture) {
        qCWarning(lcPicture) << "no icon:" << icoFile << "is no icon file or picture";
        return 0;
    }
    return AddIcon(icons.Image(0), icoFile, 0);
}

BOOL DestroyIcon(HICON icon) { return platform::PlatformContext::Current().Icons().Remove(icon) ? TRUE : FALSE; }

const QImage* IconImage(HICON icon) { return platform::PlatformContext::Current().Icons().Image(icon); }

HINSTANCE ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                       const char* directory, int showCommand)
{
    (void)owner;
    (void)showCommand;
    // Null and "" stand for "open", in whatever case it is written; another verb such as "print"
    // is answered as if no program were associated with the file.
    if (verb && *verb && dos::FoldCase(verb) != "OPEN")
        return SE_ERR_NOASSOC;
    return ShellLauncher::Open(file ? file : "", dos::CommandArguments::Split(parameters ? parameters : ""),
                               directory ? directory : "");
}

UINT WinExec(const char* commandLine, UINT show)
{
    (void)show;
    std::vector<std::string> words = dos::CommandArguments::Split(commandLine ? commandLine : "");
    if (words.empty())
        return UINT(ERROR_FILE_NOT_FOUND);
    // The name has to be a copy, since erasing the first word would leave a reference to it naming
    // the next argument. For NOTEPAD.EXE C:\A.TXT the program is NOTEPAD.EXE and one word remains.
    const std::string program = words.front();
    words.erase(words.begin());
    // Success values stay below 0x10000, so the 16-bit answer keeps them whole.
    return UINT(ShellLauncher::Open(program, words, ""));
}

// The name is only mapped to the host and not searched for in the start folder, the Windows
// directory or $PATH, as a start would do. A name without a host file is FALSE.
BOOL IsRunnerSaver(const char* file)
{
    const auto host = platform::PlatformContext::Current().Dos().ToHost(file ? file : "");
    return host && ShellLauncher::IsRunnerSaver(*host) ? TRUE : FALSE;
}

BOOL PrepareWindowsRunner(std::function<void()> ended)
{
    return platform::PlatformContext::Current().Runner().Prepare(std::move(ended)) ? TRUE : FALSE;
}

BOOL IsWindowsRunnerPreparing() { return platform::PlatformContext::Current().Runner().Preparing() ? TRUE : FALSE; }

// The instance must be the value the start returned, since that is what StartWatch was given for
// the process.
void OnStartFailure(HINSTANCE instance, std::function<void()> failed)
{
    platform::PlatformContext::Current().Starts().OnFailure(instance, std::move(failed));
}

// With SCRNSAVE.EXE=C:\WINDOWS\STARS.SCR the command line becomes C:\WINDOWS\STARS.SCR /s. It goes
// through WinExec, so the saver is split, located and started like any other program.
UINT StartScreenSaver()
{
    char saver[256] = {};
    GetPrivateProfileString("boot", "SCRNSAVE.EXE", "", saver, sizeof saver, "system.ini");
    if (!saver[0])
        return UINT(ERROR_FILE_NOT_FOUND);
    // The length and the NUL fit: the profile function cuts the value at 255 bytes and the buffer
    // holds 256.
    return WinExec((std::string(saver) + " /s").c_str(), SW_SHOWNORMAL);
}

} // namespace win
