#pragma once
// KERNEL functions of the layer.
#include "platform/types/WinTypes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Copies "C:\WINDOWS" with its terminating NUL and returns its length without the NUL; when
// `size` cannot hold it, leaves the buffer alone and returns the size it needs, NUL included.
UINT GetWindowsDirectory(char* buffer, UINT size);

// File handles of the low-level file functions; HFILE_ERROR for a failure.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0;
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Opens a file by its DOS path for reading (the only mode the program uses).
HFILE _lopen(const char* path, int mode);
// The new position, or HFILE_ERROR; positions past the end are allowed, as Windows allows them.
LONG _llseek(HFILE file, LONG offset, int origin);
// Bytes read, fewer at the end of the file, or HFILE_ERROR.
LONG _hread(HFILE file, void* buffer, LONG count);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE _lclose(HFILE file);

// The DOS path of a file as OpenFile finds it: a name with a folder as it stands, a name
// without one in the current folder, the Windows directory, the system directory, then the
// folders of PATH. Empty when it is in none.
std::string FindFile(std::string_view name);

// Starts a program by its argument vector (never a shell) in the host folder; its process id,
// or 0 when it cannot be started.
int CreateProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder);
// What the program does when the machine asks it to end (SIGTERM on the desktop), as Windows
// sends WM_ENDSESSION; an empty handler drops the one set.
void SetEndSessionHandler(std::function<void()> handler);
// The user's private runtime folder, where the single-instance lock and the DDE sockets live;
// nullopt when there is none that is safe to use.
std::optional<std::filesystem::path> GetRuntimeFolder();

} // namespace win
