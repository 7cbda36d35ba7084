#pragma once
// The machine behind the layer. Exactly one host is installed at a time: the desktop host in the
// program, the sim host in tests. Only machine effects live here; the profile engine, the DOS
// namespace and the message queue are shared by both.
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace host {

enum class BoxKind { Information, Warning, Error, Plain, AppError };

class Host {
public:
    virtual ~Host() = default;

    // GetVersion's value: major version in the low byte, minor in the next (3.10 is 0x0A03).
    virtual win::DWORD Version() = 0;
    virtual win::UINT WaveOutDeviceCount() = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    virtual win::SYSTEMTIME LocalTime() = 0;
    // Milliseconds since the machine started, wrapping at 2^32.
    virtual win::DWORD TickCount() = 0;
    // A modal box with one OK button; returns when the user has closed it.
    virtual void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) = 0;
    // Starts a program from an argument vector (never through a shell) in the given folder
    // (empty: this program's current one); the new process's id, or 0 with errno telling why it
    // could not be started. `module` is the program file the start stands for when that is not
    // argv[0] (a built-in started for C:\WINDOWS\NOTEPAD.EXE); empty means argv[0].
    virtual int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                             const std::filesystem::path& module) = 0;
    // Starts the application of a desktop entry file as the desktop-entry rules say, with the
    // arguments for its file and URL field codes; false with errno set when it could not
    // (ENOEXEC: the file is no usable entry).
    virtual bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) = 0;
    // A SystemParametersInfo call: the action, its uiParam, the DOS path for SPI_SETDESKWALLPAPER
    // (empty for the other actions) and the SPIF_ flags. False when the setting is not made.
    virtual bool SystemParametersInfo(win::UINT action, win::UINT uiParam, const std::string& path,
                                      win::UINT flags) = 0;
    // False when the machine refuses a hook of this kind (SetWindowsHookEx then fails).
    virtual bool AcceptsHook(int idHook) { (void)idHook; return true; }

    // This program's instance handle, and that of a first copy already running for the same user
    // and display (0 when this is the first). The first call decides; a copy that died leaves
    // nothing that stops the next start.
    virtual win::HINSTANCE CurrentInstance() = 0;
    virtual win::HINSTANCE PreviousInstance() = 0;

    // This program's windows: the handle the machine knows the widget by, and what other programs
    // may read of it (class name, whether it is iconic).
    virtual win::HWND NativeWindow(QWidget* widget) = 0;
    virtual void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) = 0;
    virtual void SetStayOnTop(QWidget* widget, bool onTop) = 0;

    // Every top-level window of the machine, in the order the window system gives them; this
    // program's own may be among them.
    virtual std::vector<win::HWND> TopLevelWindows() = 0;
    // Facts of another program's window; nullopt when there is no such window.
    virtual std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) = 0;
    virtual std::optional<std::string> WindowClassName(win::HWND hwnd) = 0;
    virtual bool WindowIconic(win::HWND hwnd) = 0;
    // Asks another program's window to restore itself from its icon, or to come to the top.
    virtual bool RestoreWindow(win::HWND hwnd) = 0;
    virtual bool RaiseWindow(win::HWND hwnd) = 0;
    // The window the user works in, and the DOS path of the program module that owns it.
    virtual win::HWND ActiveWindow() = 0;
    // Copies the module's DOS path (cut to fit, NUL-ended) and returns its length; 0 when unknown.
    // Called on every timer tick: it must not allocate or touch files on its common path.
    virtual int WindowModule(win::HWND hwnd, char* buffer, int size) = 0;

    static Host& Current();
    // Installs the host for the whole process; the caller keeps ownership. nullptr uninstalls.
    static void Install(Host* host);
    static bool IsInstalled();
};

} // namespace host
