/*
 * Decides what a name stands for and starts the fitting host process. Open settles the working
 * folder, tries the built-ins, has ProgramLocator find the file and then acts on the answer of
 * KindOf, which goes by content before extension. Host programs and documents end in Start, while
 * foreign screen savers go through OpenWithRunner to StartWithRunner, at once or after the
 * runner's prefix is prepared. Each path answers in Windows' manner, with a value above 32 for a
 * start and an error code below that otherwise.
 */
#include "platform/win/ShellLauncher.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/dos/DosNamespace.h"
#include "platform/dos/RegularFile.h"
#include "platform/host/Host.h"
#include "platform/host/Processes.h"
#include "platform/win/BuiltinPrograms.h"
#include "platform/dos/CommandArguments.h"
#include "platform/win/Profile.h"
#include "platform/win/ProgramLocator.h"
#include "platform/win/RunnerPrefix.h"
#include "platform/win/Shell.h"
#include "platform/win/StartWatch.h"
#include "platform/win/WindowsRunner.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace win {

namespace {

constexpr const char* kOpener = "xdg-open";
// A start that gives no process (a desktop entry may be started over D-Bus) still needs a
// success value; Windows answers such starts with 42 too.
constexpr HINSTANCE kStartedWithoutInstance = 42;
constexpr HINSTANCE kFirstInstance = 33;
constexpr HINSTANCE kInstanceLimit = 0x10000; // WinExec's answer is 16 bits wide

// A start that did not happen, said on tessaly.process with the code the caller gets.
HINSTANCE Refused(HINSTANCE code, std::string_view file, const char* why)
{
    qCWarning(lcProcess) << "cannot start" << QByteArray(file.data(), qsizetype(file.size())) << ":" << why
                         << "- error" << code;
    return code;
}

// Folds a process id into 33 to 65535, so that it neither looks like an error code nor loses bits
// in WinExec's answer. An id already in that range stays as it is; 70000 becomes 33 + 70000 %
// 65503 = 4530, and 20 becomes 53.
HINSTANCE InstanceFor(int pid)
{
    const auto value = HINSTANCE(pid);
    if (value >= kFirstInstance && value < kInstanceLimit)
        return value;
    return kFirstInstance + value % (kInstanceLimit - kFirstInstance);
}

// Translates the errno of a failed start into the codes callers know. Any other value, 0 included,
// gives 0, which Windows callers read as out of memory or resources.
HINSTANCE CodeForErrno(int error)
{
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case ETXTBSY: return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return SE_ERR_OOM;
    case ENOEXEC: return ERROR_BAD_FORMAT;
    default: return 0;
    }
}

// The extension without its dot, upper case; empty when there is none.
std::string ExtensionOf(const std::filesystem::path& path)
{
    // extension() includes the dot, and a name ending in a dot gives just ".", which counts as no
    // extension here.
    const std::string extension = path.extension().string();
    return extension.size() > 1 ? dos::FoldCase(extension.substr(1)) : std::string();
}

// WIN.INI's [windows] Programs: the extensions Windows runs rather than opens.
bool IsProgramExtension(const std::string& extension)
{
    if (extension.empty())
        return false;
    char buffer[256];
    // The default applies when WIN.INI has no such entry. Extensions are listed without dots and
    // compared in upper case, so "bat" in the list matches "BAT" from ExtensionOf.
    GetPrivateProfileString("windows", "Programs", "com exe bat pif", buffer, sizeof buffer, "WIN.INI");
    for (const std::string& listed : dos::CommandArguments::Split(buffer))
        if (dos::FoldCase(listed) == extension)
            return true;
    return false;
}

// Only a pair of quotes around the whole text is removed; a lone quote stays. The text "" between
// quotes becomes empty, which Open refuses as no file named.
std::string Unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

} // namespace

HINSTANCE ShellLauncher::Open(std::string_view file, const std::vector<std::string>& words, std::string_view directory)
{
    const auto& ns = platform::PlatformContext::Current().Dos();
    std::string dosFolder;
    std::filesystem::path hostFolder;
    if (!directory.empty()) {
        // A relative working folder is taken from the current DOS directory. Both forms are kept:
        // dosFolder for finding files and converting arguments, hostFolder for the process. With
        // no directory given both stay empty.
        dosFolder = dos::CommandArguments::InFolder(directory, ns.CurrentDirectory());
        const auto host = ns.ToHost(dosFolder);
        std::error_code ec;
        if (!host || !std::filesystem::is_directory(*host, ec))
            return Refused(ERROR_PATH_NOT_FOUND, file, "its working folder does not exist");
        hostFolder = *host;
    }
    const std::string name = Unquoted(file);
    if (name.empty())
        return Refused(ERROR_FILE_NOT_FOUND, file, "no file named");

    if (const BuiltinProgram* builtin = BuiltinPrograms::Find(name)) {
        std::vector<std::string> argv{BuiltinPrograms::ProgramPath(*builtin).string()};
        for (std::string& word : HostArguments(words, dosFolder))
            argv.push_back(std::move(word));
        // The start stands for the Windows directory's program, which is what its windows report.
        const auto module = ns.ToHost(dos::DosNamespace::WindowsDirectory() + "\\" + builtin->dosName);
        return Start(argv, hostFolder, module.value_or(std::filesystem::path()));
    }

    const LocatedFile located = ProgramLocator::Locate(name, dosFolder);
    if (located.path.empty())
        return Refused(located.error, file, "not found");
    switch (KindOf(located.path)) {
    case FileKind::Folder:
    case FileKind::Document: return OpenDocument(located.path, hostFolder);
    case FileKind::DesktopEntry: {
        // Cleared because a failure that sets no errno would otherwise be reported with the code
        // of some earlier call.
        errno = 0;
        auto& programs = platform::PlatformContext::Current().Host().Programs();
        // There may be no process id to hand out here, so success is the fixed value 42.
        if (programs.LaunchDesktopEntry(located.path, HostArguments(words, dosFolder)))
            return kStartedWithoutInstance;
        return CodeForErrno(errno);
    }
    case FileKind::LinuxProgram: {
        std::vector<std::string> argv{located.path.string()};
        for (std::string& word : HostArguments(words, dosFolder))
            argv.push_back(std::move(word));
        return Start(argv, hostFolder, located.path);
    }
    case FileKind::NotPermitted: return Refused(SE_ERR_ACCESSDENIED, file, "not executable or not readable");
    case FileKind::WindowsProgram: return OpenWindowsProgram(located.path, words, dosFolder, hostFolder);
    }
    return 0;
}

// Sorts a path by what opening it should do. The order matters: folders and other non-regular
// files are settled without reading, a desktop entry by its extension, and then the first bytes
// decide before the extension does. So an MZ file named A.TXT is a Windows program, and an ELF
// file named A.EXE a Linux one.
ShellLauncher::FileKind ShellLauncher::KindOf(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        return FileKind::Folder;
    if (!std::filesystem::is_regular_file(status))
        return FileKind::Document;
    const std::string extension = ExtensionOf(path);
    if (extension == "DESKTOP")
        return FileKind::DesktopEntry;

    dos::RegularFile file = dos::RegularFile::Open(path);
    if (!file.IsOpen())
        return FileKind::NotPermitted;
    // A short file gives fewer than 4 bytes, so each test below checks the count before it looks
    // at the characters.
    const std::string head = file.ReadSome(4);
    const char* magic = head.data();
    const std::size_t got = head.size();
    if (got >= 2 && magic[0] == 'M' && magic[1] == 'Z')
        return FileKind::WindowsProgram;
    // The literal is split because a hex escape takes every hex digit that follows: in one piece
    // the E of ELF would become part of the number.
    const bool elf = got == 4 && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
    const bool script = got >= 2 && magic[0] == '#' && magic[1] == '!';
    // A Linux program without execute permission is reported as not permitted rather than opened
    // as a document.
    if (elf || script)
        return ::access(path.c_str(), X_OK) == 0 ? FileKind::LinuxProgram : FileKind::NotPermitted;
    // Files without a known signature, such as batch files, are programs only through WIN.INI's
    // list.
    return IsProgramExtension(extension) ? FileKind::WindowsProgram : FileKind::Document;
}

// An empty folder means that the caller named none, and an empty module that the process stands
// for no particular file, as with the document opener. errno is cleared first so that the code on
// failure comes from this start.
HINSTANCE ShellLauncher::Start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                               const std::filesystem::path& module)
{
    errno = 0;
    const int pid = platform::PlatformContext::Current().Host().Programs().StartProcess(argv, folder, module);
    return pid > 0 ? InstanceFor(pid) : CodeForErrno(errno);
}

// Three outcomes: a saver with a built-in counterpart runs in our saver program under its key,
// another .SCR file goes to the runner, and the rest is refused as ERROR_BAD_FORMAT.
HINSTANCE ShellLauncher::OpenWindowsProgram(const std::filesystem::path& program, const std::vector<std::string>& words,
                                            const std::string& dosFolder, const std::filesystem::path& hostFolder)
{
    // Each start stands for the module file, which is what its windows report.
    std::vector<std::string> argv;
    if (const std::string saver = BuiltinPrograms::SaverKey(program); !saver.empty()) {
        argv = {BuiltinPrograms::SaverProgram().string(), saver};
    } else if (ExtensionOf(program) == "SCR") {
        // The words go on unconverted, so a DOS path among them reaches the saver as a DOS path.
        return OpenWithRunner(program, words);
    } else {
        return Refused(ERROR_BAD_FORMAT, program.string(), "a Windows program, which this system cannot run");
    }
    for (std::string& word : HostArguments(words, dosFolder))
        argv.push_back(std::move(word));
    return Start(argv, hostFolder, program);
}

bool ShellLauncher::IsRunnerSaver(const std::filesystem::path& path)
{
    // Has to agree with the branches of OpenWindowsProgram, so that it is true just for the files
    // that go to OpenWithRunner. The extension is tested first, which spares reading files with
    // other names.
    return ExtensionOf(path) == "SCR" && KindOf(path) == FileKind::WindowsProgram && BuiltinPrograms::SaverKey(path).empty();
}

// Checks what can be known beforehand, in the order runner, Windows directory, imported modules,
// so that the caller gets a code and the log a reason instead of a process that ends at once.
HINSTANCE ShellLauncher::OpenWithRunner(const std::filesystem::path& program, const std::vector<std::string>& words)
{
    const auto& context = platform::PlatformContext::Current();
    const auto runner = WindowsRunner::Program();
    if (!runner)
        return Refused(ERROR_BAD_FORMAT, program.string(), "a Windows screen saver, and wine is not installed");
    const auto windows = context.Dos().ToHost(dos::DosNamespace::WindowsDirectory());
    if (!windows)
        return Refused(ERROR_PATH_NOT_FOUND, program.string(), "drive C: is not mapped");
    if (const std::string missing = WindowsRunner::MissingModule(program, *windows); !missing.empty())
        return Refused(ERROR_FILE_NOT_FOUND, program.string(),
                       ("it needs the module " + missing + ", which is found nowhere").c_str());
    std::vector<std::string> argv{runner->string(), program.string()};
    argv.insert(argv.end(), words.begin(), words.end());
    // The start waits for the set-up rather than having the runner make its prefix itself.
    if (!WindowsRunner::Prepared(context.Dos().Prefix())
        && context.Runner().Prepare([argv, program] { StartWithRunner(argv, program); })) {
        qCInfo(lcProcess) << "starting" << program.c_str() << "once the runner's prefix is prepared";
        // The caller gets 42 now, before the saver has started. The later start runs from the
        // handler with its own copies of argv and program, and its answer reaches nobody, so a
        // failure there cannot be told to this caller.
        return kStartedWithoutInstance;
    }
    // Also reached when the prefix is not prepared and Prepare answers false, as its handler is
    // then never called and this is the only start.
    return StartWithRunner(argv, program);
}

HINSTANCE ShellLauncher::StartWithRunner(const std::vector<std::string>& argv, const std::filesystem::path& program)
{
    const auto& context = platform::PlatformContext::Current();
    // The saver runs in the Windows directory, or in its own folder when that directory is not
    // mapped; a deferred start looks this up anew.
    const auto windows = context.Dos().ToHost(dos::DosNamespace::WindowsDirectory()).value_or(program.parent_path());
    errno = 0;
    const int pid = context.Host().Programs().StartProcess(argv, windows, program,
                                                           WindowsRunner::Setting(context.Dos().Prefix()));
    if (pid <= 0)
        return CodeForErrno(errno);
    const HINSTANCE instance = InstanceFor(pid);
    // The watch gets both numbers: the process id to follow the process, and the folded instance
    // that the caller holds and passes to OnStartFailure.
    context.Starts().Watch(pid, instance, program.string());
    return instance;
}

// Documents and folders go to the desktop's opener, which chooses the application. Without the
// opener in $PATH the answer is SE_ERR_NOASSOC. The instance returned is that of the opener's
// process, not of the application.
HINSTANCE ShellLauncher::OpenDocument(const std::filesystem::path& document, const std::filesystem::path& folder)
{
    const auto opener = ProgramLocator::OnPath(kOpener);
    if (!opener)
        return Refused(SE_ERR_NOASSOC, document.string(), "xdg-open, which opens documents, is not installed");
    return Start({opener->string(), document.string()}, folder, {});
}

// Converts word by word and keeps number and order, so each word stays one argument even with
// spaces in it. Relative names are read against dosFolder, the folder the program starts in.
std::vector<std::string> ShellLauncher::HostArguments(const std::vector<std::string>& words, const std::string& dosFolder)
{
    std::vector<std::string> arguments;
    for (const std::string& word : words)
        arguments.push_back(dos::CommandArguments::ForHost(word, dosFolder));
    return arguments;
}

} // namespace win
