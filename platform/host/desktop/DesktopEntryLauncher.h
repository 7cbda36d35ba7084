#pragma once
// Desktop entry files started through GIO, which knows the entry rules (Exec field codes and
// quoting, Path, Terminal, TryExec, D-Bus activation) and spawns without a shell. Kept apart
// from Qt headers, whose keyword macros clash with GIO's.
#include <filesystem>
#include <string>
#include <vector>

namespace host {

class DesktopEntryLauncher {
public:
    // The arguments are files (host paths) or URLs for the entry's %f/%F/%u/%U. False with errno
    // set when the entry could not be started: ENOEXEC when it is no usable desktop entry.
    static bool Launch(const std::filesystem::path& entry, const std::vector<std::string>& arguments);
};

} // namespace host
