/*
 * Starts a real sway with no screen or input devices, in a private temporary folder that serves as
 * its home and runtime directory. The constructor writes a config, launches the process and polls
 * until a file written by sway's own startup command names the X display. Only then are the
 * Wayland socket and the display recorded. Message later finds the IPC socket in the same folder
 * and runs swaymsg against it, and the destructor removes the folder.
 */
#include "tests/platform/host/HeadlessSway.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace hosttest {

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kStartTimeout{30};
constexpr const char* kUnprivilegedUser = "nobody";

std::string UserName(uid_t uid)
{
    const passwd* entry = getpwuid(uid);
    // A user without a passwd entry is given by number, so 1234 becomes "1234".
    return entry ? entry->pw_name : std::to_string(uid);
}

// The compositor's listening socket in its runtime folder ("wayland-N", not its lock).
fs::path FindWaylandSocket(const fs::path& runtime)
{
    std::error_code error;
    // With the error code overload a missing folder yields no entries instead of throwing, and the
    // result is an empty path.
    for (const auto& entry : fs::directory_iterator(runtime, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("wayland-") && entry.is_socket(error))
            return entry.path();
    }
    return {};
}

fs::path FindIpcSocket(const fs::path& runtime)
{
    std::error_code error;
    // Matched by prefix because sway puts its user and process ids in the rest of the name.
    for (const auto& entry : fs::directory_iterator(runtime, error))
        if (entry.path().filename().string().starts_with("sway-ipc.") && entry.is_socket(error))
            return entry.path();
    return {};
}

} // namespace

HeadlessSway::HeadlessSway(const fs::path& log) : m_log(log)
{
    const auto sway = testsupport::FindProgram("sway");
    const auto setpriv = testsupport::FindProgram("setpriv");
    const bool root = geteuid() == 0;
    if (!sway || (root && !setpriv))
        return;
    char name[] = "/tmp/tessaly-sway-XXXXXX";
    if (!mkdtemp(name))
        return;
    m_runtime = name;
    const passwd* runAs = root ? getpwnam(kUnprivilegedUser) : nullptr;
    // mkdtemp makes the folder accessible to its owner alone, so the unprivileged user must own it
    // to create sockets and the display file there.
    if (root && (!runAs || chown(name, runAs->pw_uid, runAs->pw_gid) != 0))
        return;

    // XWayland starts with the compositor; its first client opens it to this process's user
    // and says which display it is, written whole before it is renamed into place.
    const fs::path displayFile = m_runtime / "x-display";
    {
        std::ofstream config(m_runtime / "config");
        // The commands are chained with &&, so the display file appears only once xhost has
        // granted access.
        config << "output * resolution 1024x768\n"
               << "xwayland force\n"
               << "exec xhost +si:localuser:" << UserName(geteuid()) << " && echo \"$DISPLAY\" > "
               << displayFile.string() << ".new && mv " << displayFile.string() << ".new " << displayFile.string()
               << "\n";
    }
    std::vector<std::string> args;
    fs::path program = *sway;
    if (root) {
        program = *setpriv;
        args = {"--reuid=" + std::to_string(runAs->pw_uid), "--regid=" + std::to_string(runAs->pw_gid),
                "--clear-groups", sway->string()};
    }
    // Under setpriv these follow sway's path, so they are read as sway's options and not as
    // setpriv's.
    args.insert(args.end(), {"-c", (m_runtime / "config").string()});
    const char* path = std::getenv("PATH");
    m_process = std::make_unique<testsupport::ChildProcess>(
        program, args,
        std::vector<std::string>{std::string("PATH=") + (path ? path : "/usr/bin:/bin"), "HOME=" + m_runtime.string(),
                                 "XDG_RUNTIME_DIR=" + m_runtime.string(), "WLR_BACKENDS=headless",
                                 "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"},
        log);
    if (!m_process->Started())
        return;

    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // WaitExit is both the pause between polls, 50 ms a turn, and the check that ends the loop
    // early if the process dies.
    while (std::chrono::steady_clock::now() < deadline && !m_process->WaitExit(std::chrono::milliseconds(50))) {
        std::error_code error;
        if (!fs::exists(displayFile, error))
            continue;
        m_waylandDisplay = FindWaylandSocket(m_runtime);
        std::string display = testsupport::ReadFile(displayFile);
        while (!display.empty() && (display.back() == '\n' || display.back() == '\r'))
            display.pop_back();
        // The X display is recorded only if the Wayland socket was found too. A file holding ":0"
        // and a newline gives ":0"; text without the leading colon is not taken.
        if (!m_waylandDisplay.empty() && display.starts_with(':'))
            m_xDisplay = display;
        return;
    }
}

HeadlessSway::~HeadlessSway()
{
    // The process is let go before its folder is deleted.
    m_process.reset();
    std::error_code error;
    if (!m_runtime.empty())
        fs::remove_all(m_runtime, error);
}

std::string HeadlessSway::Failure() const
{
    if (!testsupport::FindProgram("sway"))
        return "sway is not installed";
    return "sway did not become ready; its log:\n" + testsupport::ReadFile(m_log);
}

std::filesystem::path HeadlessSway::IpcSocket() const { return FindIpcSocket(m_runtime); }

std::optional<std::string> HeadlessSway::Message(const std::vector<std::string>& args) const
{
    const auto swaymsg = testsupport::FindProgram("swaymsg");
    const fs::path ipc = FindIpcSocket(m_runtime);
    if (!swaymsg || ipc.empty())
        return std::nullopt;
    const fs::path out = m_runtime / "swaymsg.out";
    std::error_code error;
    // An earlier reply is removed first, so it cannot be taken for this one's.
    fs::remove(out, error);
    testsupport::ChildProcess child(*swaymsg, args, {"SWAYSOCK=" + ipc.string()}, out);
    const auto exit = child.WaitExit(std::chrono::seconds(10));
    // A timeout and a non-zero exit both give nullopt, while a command that succeeds without
    // output gives an empty string.
    if (!exit || *exit != 0)
        return std::nullopt;
    return testsupport::ReadFile(out);
}

} // namespace hosttest
