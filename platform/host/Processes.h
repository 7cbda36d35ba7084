#pragma once
// The host's processes: this program's instance and the copy before it, the programs it starts,
// and the request to end that the machine may send this program.
#include "platform/types/WinTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host {

// What a start adds to this program's environment ("NAME=value", replacing a variable of that
// name), and the file that the program's output and errors are added to (empty: this program's).
struct StartSetting {
    std::vector<std::string> environment;
    std::filesystem::path output;
};

class Processes {
public:
    virtual ~Processes() = default;

    // Starts a program from an argument vector (never through a shell) in the given folder
    // (empty: this program's current one); the new process's id, or 0 with errno telling why it
    // could not be started. `module` is the program file the start stands for when that is not
    // argv[0] (a built-in started for C:\WINDOWS\NOTEPAD.EXE); empty means argv[0].
    virtual int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                             const std::filesystem::path& module, const StartSetting& setting = {}) = 0;
    // Calls `ended` on the UI thread once the program of that process id, one that StartProcess
    // started, has ended; at once when it is no running program of ours.
    virtual void OnProcessEnd(int pid, std::function<void()> ended) = 0;
    // Starts the application of a desktop entry file as the desktop-entry rules say, with the
    // arguments for its file and URL field codes; false with errno set when it could not
    // (ENOEXEC: the file is no usable entry).
    virtual bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) = 0;
    // Calls the handler on the UI thread when the machine asks this program to end; an empty
    // handler stops listening.
    virtual void OnEndRequest(std::function<void()> handler) = 0;

    // This program's instance handle, and that of a first copy already running for the same user
    // and display (0 when this is the first). The first call decides; a copy that died leaves
    // nothing that stops the next start.
    virtual win::HINSTANCE CurrentInstance() = 0;
    virtual win::HINSTANCE PreviousInstance() = 0;
};

} // namespace host
