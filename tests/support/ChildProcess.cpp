/*
 * Starts programs with posix_spawn and follows them to their end. Both spawning constructors
 * prepare the child's standard streams and hand over to Spawn, which records the pid and a pidfd;
 * the waits poll that descriptor, so they can watch a child together with another descriptor and a
 * deadline. WaitExit reaps the child and stores its code in m_exit, after which the pid is no
 * longer signalled or waited for. The free functions find programs, build environments and read a
 * child's output.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

constexpr std::chrono::seconds kStopTimeout{10};

// The pointers refer into the given strings, which must outlive them and stay unchanged. The
// closing null is how exec finds the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn with the program as argv[0]; the pid, or -1.
pid_t SpawnWith(const std::filesystem::path& program, const std::vector<std::string>& args,
                const std::vector<std::string>& environment, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes)
{
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = environment;
    // Taken once argv is complete, as growing the vector could move the strings and leave the
    // pointers dangling.
    auto argvPointers = CStrings(argv);
    auto envPointers = CStrings(envp);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), actions, attributes, argvPointers.data(), envPointers.data()) != 0)
        return -1;
    return pid;
}

// The time left for poll, held at 0 once the deadline has passed, because a negative timeout would
// make poll wait forever.
int Milliseconds(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::max<std::int64_t>(left.count(), 0));
}

} // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& logFile, int inheritedFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order they were added, so this must follow the opening of the log:
    // errors then share its open file with the output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The inherited descriptor must survive exec even if it was opened close-on-exec.
    if (inheritedFd >= 0)
        fcntl(inheritedFd, F_SETFD, fcntl(inheritedFd, F_GETFD) & ~FD_CLOEXEC);
    Spawn(program, args, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, int outFd, int errFd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 is not close-on-exec, so outFd itself may be.
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    Spawn(program, args, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
}

pid_t SpawnIntoGroup(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment, const std::filesystem::path& logFile, pid_t group)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The group is set in the child before the program starts, so the program never runs in the
    // test's own group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, group);
    const pid_t pid = SpawnWith(program, args, environment, &actions, &attributes);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The pid must belong to a child of this process, or waitpid cannot reap it and WaitExit yields
// nullopt. The destructor stops this child like a spawned one.
ChildProcess::ChildProcess(pid_t child) : m_pid(child), m_pidFd(int(syscall(SYS_pidfd_open, child, 0))) {}

void ChildProcess::Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment, void* fileActions)
{
    // fileActions is a posix_spawn_file_actions_t, passed as void* so that the header needs no
    // spawn.h. After a failed spawn m_pid stays -1, and Signal and WaitExit do nothing.
    const pid_t pid = SpawnWith(program, args, environment, static_cast<posix_spawn_file_actions_t*>(fileActions), nullptr);
    if (pid < 0)
        return;
    m_pid = pid;
    // Without pidfds (old kernels) waits poll the child's state instead.
    m_pidFd = int(syscall(SYS_pidfd_open, pid, 0));
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_exit) {
        kill(m_pid, SIGTERM);
        if (!WaitExit(kStopTimeout)) {
            kill(m_pid, SIGKILL);
            // WaitExit gave up without reaping, so the killed child is collected here; otherwise
            // it would remain a zombie.
            waitpid(m_pid, nullptr, 0);
        }
    }
    if (m_pidFd >= 0)
        close(m_pidFd);
}

void ChildProcess::Signal(int signal) const
{
    if (m_pid > 0 && !m_exit)
        kill(m_pid, signal);
}

WaitResult ChildProcess::WaitReadable(int fd, std::chrono::milliseconds timeout) const
{
    // Without a pidfd just fd is watched, and the child's end shows up only if it closes the other
    // end of fd.
    pollfd fds[2] = {{fd, POLLIN, 0}, {m_pidFd, POLLIN, 0}};
    const int count = poll(fds, m_pidFd >= 0 ? 2 : 1, int(timeout.count()));
    if (count <= 0)
        return WaitResult::TimedOut;
    // Checked before the child's end, so output left by a child that has already exited is still
    // reported as Ready. A hang-up counts as readable too, since read then returns the end of the
    // file.
    if (fds[0].revents & (POLLIN | POLLHUP))
        return WaitResult::Ready;
    return WaitResult::Exited;
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout)
{
    // A reaped child's code is returned again without another waitpid, which would fail; for a
    // child that never started this is nullopt.
    if (m_exit || m_pid <= 0)
        return m_exit;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        if (m_pidFd >= 0) {
            pollfd ended{m_pidFd, POLLIN, 0};
            if (poll(&ended, 1, Milliseconds(deadline)) <= 0)
                return std::nullopt;
        }
        // With a pidfd the child has already ended here, so the blocking call returns at once.
        // Without one, WNOHANG checks the state and the loop sleeps 10 ms between checks, looking
        // at least once even with a zero timeout.
        const pid_t ended = waitpid(m_pid, &status, m_pidFd >= 0 ? 0 : WNOHANG);
        if (ended == m_pid)
            break;
        if (ended < 0 || m_pidFd >= 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child that returns 3 gives 3; one ended by SIGKILL (9) gives 137.
    m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exit;
}

std::optional<std::filesystem::path> FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry stands for the current folder.
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    return environment;
}

std::vector<std::string> ProgramEnvironment(const std::string& display, const std::filesystem::path& prefix,
                                            const std::filesystem::path& runtime, const std::filesystem::path& home)
{
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment{"DISPLAY=" + display, "TESSALY_PREFIX=" + prefix.string(),
                                         "XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + home.string(),
                                         "PATH=" + std::string(path ? path : "/usr/bin:/bin")};
    for (const char* option : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(option))
            environment.push_back(std::string(option) + "=" + value);
    return environment;
}

std::optional<int> RunXdotool(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                              const std::filesystem::path& logFile)
{
    constexpr int kSearchAttempts = 3;
    // posix_spawn does not search PATH, so the bare name fails to start unless the current folder
    // has such a file, and the result is nullopt.
    const std::filesystem::path program = FindProgram("xdotool").value_or("xdotool");
    std::optional<int> exit;
    for (int attempt = 0; attempt < kSearchAttempts; ++attempt) {
        // The temporary object lives to the end of this statement, so a run that exceeds 20
        // seconds is stopped and reaped before the next attempt.
        exit = ChildProcess(program, args, environment, logFile).WaitExit(std::chrono::seconds(20));
        // A search that timed out holds nullopt, which differs from 0, and is repeated as well.
        // Other commands run once, because repeating one could send its input twice.
        if (exit == 0 || args.empty() || args.front() != "search")
            break;
    }
    return exit;
}

std::optional<std::string> ReadLine(int fd, std::chrono::milliseconds timeout)
{
    // One deadline covers the whole line, however slowly its characters arrive.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, Milliseconds(deadline)) <= 0)
            return std::nullopt;
        char c;
        // Reading single bytes leaves what follows the newline in fd for the next call. A partial
        // line is dropped at the end of input or on a timeout.
        if (read(fd, &c, 1) != 1)
            return std::nullopt;
        if (c == '\n')
            return line;
        line += c;
    }
}

} // namespace testsupport
