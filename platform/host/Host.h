#pragma once
// The machine behind the layer. Exactly one host is installed at a time: the desktop host in the
// program, the sim host in tests. Only machine effects live here; the profile engine, the DOS
// namespace and the message queue are shared by both.
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <string>
#include <vector>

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
    // Starts a program from an argument vector (never through a shell) in the given folder;
    // the new process's id, or 0 when it could not be started.
    virtual int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory) = 0;
    // False when the machine refuses a hook of this kind (SetWindowsHookEx then fails).
    virtual bool AcceptsHook(int idHook) { (void)idHook; return true; }

    static Host& Current();
    // Installs the host for the whole process; the caller keeps ownership. nullptr uninstalls.
    static void Install(Host* host);
    static bool IsInstalled();
};

} // namespace host
