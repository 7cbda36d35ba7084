/*
 * Starts programs as children, tracks them by pid and reaps them. StartProcess hands each new
 * child to Watch, and Collect is the one place that reaps: it is reached from the pidfd's
 * notifier, from StillRunning and from the sweep at the next start. m_children and
 * m_startedPrograms both lose the pid there, and the end handlers run last, inside whichever call
 * did the collecting. Desktop entries go through their own launcher and are not tracked.
 */
#include "platform/host/desktop/DesktopProcesses.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/InstanceLock.h"
#include "platform/host/desktop/TerminationWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace host {

DesktopProcesses::DesktopProcesses() = default;

DesktopProcesses::~DesktopProcesses()
{
    // The children live on; only the watches end.
    for (auto& [pid, child] : m_children)
        if (child.pidfd >= 0)
            close(child.pidfd);
}

// False for a pid that was not started here or is already reaped. Asking may itself reap the child
// and so run its end handlers.
bool DesktopProcesses::StillRunning(pid_t child) { return child > 0 && m_children.contains(child) && !Collect(child); }

void DesktopProcesses::Watch(pid_t child)
{
    Child& watched = m_children[child];
    // Without an event loop the child is collected at the next start or question instead.
    if (!QCoreApplication::instance())
        return;
    // Through syscall(): this C library's header declares pidfd_open without C linkage.
    watched.pidfd = int(syscall(SYS_pidfd_open, child, 0));
    // Without a pidfd the child gets no notifier, and having none is what marks it for the sweep
    // in StartProcess.
    if (watched.pidfd < 0)
        return;
    // A pidfd turns readable when its process ends.
    watched.ended = std::make_unique<QSocketNotifier>(watched.pidfd, QSocketNotifier::Read);
    QObject::connect(watched.ended.get(), &QSocketNotifier::activated, [this, child] { Collect(child); });
}

bool DesktopProcesses::Collect(pid_t child)
{
    const auto found = m_children.find(child);
    if (found == m_children.end())
        return true;
    int ended;
    do
        ended = waitpid(child, nullptr, WNOHANG);
    while (ended < 0 && errno == EINTR);
    // 0 means still running. A failure, such as ECHILD for a child already reaped, is taken as
    // ended, so the entry does not stay for good.
    if (ended == 0)
        return false;
    Child& watched = found->second;
    if (watched.ended) {
        // It may be the notifier's own signal that called: it goes once that has returned.
        watched.ended->setEnabled(false);
        watched.ended.release()->deleteLater();
    }
    if (watched.pidfd >= 0)
        close(watched.pidfd);
    // The handlers are moved out before the entry goes and run after it, so one that starts a
    // program or asks about this pid finds the maps already up to date.
    const std::vector<std::function<void()>> handlers = std::move(watched.endHandlers);
    m_children.erase(found);
    m_startedPrograms.erase(child);
    for (const auto& handler : handlers)
        handler();
    return true;
}

void DesktopProcesses::OnProcessEnd(int pid, std::function<void()> ended)
{
    // For an unknown or ended pid the handler runs at once, inside this call.
    if (StillRunning(pid))
        m_children[pid].endHandlers.push_back(std::move(ended));
    else
        ended();
}

std::vector<std::string> DesktopProcesses::ChildEnvironment(const std::vector<std::string>& added)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry(*variable);
        const std::size_t equals = entry.find('=');
        // The name keeps its '=': LANG=C gives "LANG=", which an added LANG=de replaces, while
        // LANGUAGE stays. An entry without '=' counts as not replaced and is passed on.
        const std::string_view name = entry.substr(0, equals == std::string_view::npos ? entry.size() : equals + 1);
        const bool replaced = std::any_of(added.begin(), added.end(),
                                          [&](const std::string& a) { return a.starts_with(name) && name.ends_with('='); });
        if (!replaced)
            environment.emplace_back(entry);
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

int DesktopProcesses::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                                   const std::filesystem::path& module, const StartSetting& setting)
{
    if (argv.empty()) {
        qCWarning(lcProcess) << "cannot start a program of no name";
        errno = EINVAL;
        return 0;
    }
    // Children that ended while no event loop watched them are collected here.
    std::vector<pid_t> children;
    // The pids are copied first, since Collect erases from the map being walked.
    for (const auto& [pid, child] : m_children)
        if (!child.ended)
            children.push_back(pid);
    for (const pid_t child : children)
        Collect(child);

    // The pointers borrow from argv and environment, which must stay unchanged until posix_spawn
    // returns.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> environment = ChildEnvironment(setting.environment);
    std::vector<char*> envp;
    for (const auto& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added. The output file is opened before the change of folder,
    // so a relative output path counts from this program's folder, not the child's.
    if (!setting.output.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, setting.output.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A started program lives on its own: it keeps running when this program ends.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    // posix_spawn returns the error number instead of setting errno, and it takes args[0] as a
    // path without searching PATH.
    const int failed = posix_spawn(&child, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        qCWarning(lcProcess) << "cannot start" << argv[0].c_str() << "in" << directory.c_str() << ":" << std::strerror(failed);
        errno = failed;
        return 0;
    }
    Watch(child);
    m_lastStarted = child;
    // The child changes to its folder before exec, so a relative program path starts there.
    std::error_code error;
    // An absolute argv[0] replaces the folder; a relative one is joined to it, so /opt/app and
    // ./run are recorded as /opt/app/run.
    const std::filesystem::path program = std::filesystem::absolute(directory / argv[0], error);
    if (!module.empty())
        m_startedPrograms[child] = module;
    else
        m_startedPrograms[child] = error ? std::filesystem::path(argv[0]) : program.lexically_normal();
    return int(child);
}

bool DesktopProcesses::LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments)
{
    return DesktopEntryLauncher::Launch(entry, arguments);
}

void DesktopProcesses::OnEndRequest(std::function<void()> handler)
{
    // The old watch goes before a new one is made, so the two do not overlap; an empty handler
    // leaves none.
    m_termination.reset();
    if (handler)
        m_termination = std::make_unique<TerminationWatch>(std::move(handler));
}

win::HINSTANCE DesktopProcesses::CurrentInstance() { return win::HINSTANCE(getpid()); }

win::HINSTANCE DesktopProcesses::PreviousInstance()
{
    // The lock is tried at the first call only and the answer kept; without a lock file the answer
    // is 0.
    if (!m_previousInstance) {
        m_instanceLock = std::make_unique<InstanceLock>();
        const auto file = InstanceLock::DefaultFile();
        m_previousInstance = file ? m_instanceLock->Acquire(*file, getpid()) : 0;
    }
    return *m_previousInstance;
}

} // namespace host
