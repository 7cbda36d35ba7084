/*
 * Starts a private session bus and a headless mutter on it, then learns the display names by
 * reading the environment of a waiting program that mutter launches. The constructor's steps build
 * on each other: programs, runtime folder, bus, mutter, then the child's environment. A step that
 * fails leaves its reason in m_failure and returns with m_xDisplay still empty, which is what
 * Ready() tests.
 */
#include "tests/app/HeadlessMutter.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/TempDir.h"

#include <map>
#include <optional>
#include <sstream>

namespace apptest {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kStartTimeout{20};

// The environment of the process's child that runs `program`, once it runs; empty before.
std::map<std::string, std::string> ChildEnvironment(pid_t parent, const std::string& program)
{
    // With the error code, a process that is already gone gives an empty loop instead of an
    // exception on opening its folder.
    std::error_code error;
    // The kernel lists children under the thread that created them, so the main thread's list
    // alone could miss the program.
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task", error)) {
        std::istringstream children(testsupport::ReadFile(task.path() / "children"));
        for (pid_t child = 0; children >> child;) {
            const fs::path proc = "/proc/" + std::to_string(child);
            const std::string command = testsupport::ReadFile(proc / "cmdline");
            // Arguments are separated by NULs: "/usr/bin/sleep\0infinity\0" is compared as
            // "/usr/bin/sleep". A child that has forked but not yet run the program still shows
            // its parent's command line and is passed over.
            if (command.substr(0, command.find('\0')) != program)
                continue;
            std::map<std::string, std::string> environment;
            std::istringstream entries(testsupport::ReadFile(proc / "environ"));
            // Splitting at the first '=' keeps later ones in the value: "A=b=c" gives A the value
            // "b=c".
            for (std::string entry; std::getline(entries, entry, '\0');)
                if (const auto equals = entry.find('='); equals != std::string::npos)
                    environment[entry.substr(0, equals)] = entry.substr(equals + 1);
            return environment;
        }
    }
    return {};
}

} // namespace

HeadlessMutter::HeadlessMutter(const fs::path& folder) : m_log(folder / "mutter.log")
{
    for (const char* program : {"mutter", "Xwayland", "dbus-daemon", "sleep"})
        if (!testsupport::FindProgram(program)) {
            m_failure = std::string(program) + " is not installed";
            return;
        }
    // The loop above has returned if either was absent, so both lookups can be dereferenced.
    const fs::path mutter = *testsupport::FindProgram("mutter");
    const fs::path sleep = *testsupport::FindProgram("sleep");
    const fs::path runtime = folder / "mutter-run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::vector<std::string> environment{"PATH=/usr/bin:/bin", "HOME=" + folder.string(),
                                               "XDG_RUNTIME_DIR=" + runtime.string()};
    m_bus = std::make_unique<SessionBus>(folder, environment, folder / "bus.log");
    if (!m_bus->Ready()) {
        m_failure = "the session bus did not start: " + testsupport::ReadFile(folder / "bus.log");
        return;
    }
    std::vector<std::string> mutterEnvironment = environment;
    mutterEnvironment.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_bus->Address());
    // Mutter starts the program after the command line once XWayland is up, with the display
    // in its environment; the program only waits, so that the environment can be read.
    const pid_t pid = m_bus->Start(mutter,
                                   {"--headless", "--wayland", "--virtual-monitor", "1024x768", "--", sleep.string(),
                                    "infinity"},
                                   mutterEnvironment, m_log);
    // Each poll overwrites this, so after success it holds the environment that ended the wait. A
    // negative pid skips the wait.
    std::map<std::string, std::string> given;
    if (pid < 0
        || !testsupport::Eventually([&] { return !(given = ChildEnvironment(pid, sleep.string())).empty(); },
                                    kStartTimeout)) {
        m_failure = "mutter started no program";
        return;
    }
    if (!given.contains("DISPLAY") || !given.contains("WAYLAND_DISPLAY")) {
        m_failure = "mutter gave no X or Wayland display";
        return;
    }
    // XAUTHORITY is not required above; if absent, this is an empty string.
    m_xAuthority = given["XAUTHORITY"];
    // A bare socket name such as "wayland-0" is joined to the runtime folder; an absolute path
    // would replace it.
    m_waylandDisplay = runtime / given["WAYLAND_DISPLAY"];
    m_xDisplay = given["DISPLAY"];
}

std::string HeadlessMutter::Failure() const
{
    return "headless mutter with XWayland did not start: " + m_failure + "\n" + testsupport::ReadFile(m_log);
}

} // namespace apptest
