/*
 * Finds a prefix's processes by scanning /proc, and ends them through the runner's own server
 * program.
 */
#include "tests/support/RunnerProcesses.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <chrono>

#include <string>

namespace testsupport {

std::vector<pid_t> RunnerProcesses(const std::filesystem::path& prefix)
{
    const std::string variable = "WINEPREFIX=" + prefix.string();
    std::vector<pid_t> found;
    for (const std::string& name : FolderEntries("/proc")) {
        // Only all-digit names are processes; entries such as "self" are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // NUL-separated NAME=value entries.
        const std::string environment = '\0' + ReadFile("/proc/" + name + "/environ") + '\0';
        // The NULs on both sides force a whole-entry match: prefix /tmp/a does not match
        // WINEPREFIX=/tmp/ab.
        if (environment.find('\0' + variable + '\0') != std::string::npos)
            found.push_back(pid_t(std::stol(name)));
    }
    return found;
}

void EndRunner(const std::filesystem::path& runner, const std::filesystem::path& prefix,
               std::vector<std::string> environment, const std::filesystem::path& log)
{
    environment.push_back("WINEPREFIX=" + prefix.string());
    // The temporary lives until the wait returns, at most 20 seconds, and its destructor then
    // stops a child still running.
    ChildProcess(runner.parent_path() / "wineserver", {"--kill"}, environment, log).WaitExit(std::chrono::seconds(20));
}

} // namespace testsupport
