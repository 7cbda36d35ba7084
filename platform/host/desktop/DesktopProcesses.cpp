#include "platform/host/desktop/DesktopProcesses.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/InstanceLock.h"
#include "platform/host/desktop/TerminationWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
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

bool DesktopProcesses::StillRunning(pid_t child) { return child > 0 && m_children.contains(child) && !Collect(child); }

void DesktopProcesses::Watch(pid_t child)
{
    Child& watched = m_children[child];
    // Without an event loop the child is collected at the next start or question instead.
    if (!QCoreApplication::instance())
        return;
    // Through syscall(): this C library's header declares pidfd_open without C linkage.
    watched.pidfd = int(syscall(SYS_pidfd_open, child, 0));
    if (watched.pidfd < 0)
        return;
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
    m_children.erase(found);
    m_startedPrograms.erase(child);
    return true;
}

int DesktopProcesses::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                                   const std::filesystem::path& module)
{
    if (argv.empty()) {
        qCWarning(lcProcess) << "cannot start a program of no name";
        errno = EINVAL;
        return 0;
    }
    // Children that ended while no event loop watched them are collected here.
    std::vector<pid_t> children;
    for (const auto& [pid, child] : m_children)
        if (!child.ended)
            children.push_back(pid);
    for (const pid_t child : children)
        Collect(child);

    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A started program lives on its own: it keeps running when this program ends.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int failed = posix_spawn(&child, args[0], &actions, &attributes, args.data(), environ);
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
    m_termination.reset();
    if (handler)
        m_termination = std::make_unique<TerminationWatch>(std::move(handler));
}

win::HINSTANCE DesktopProcesses::CurrentInstance() { return win::HINSTANCE(getpid()); }

win::HINSTANCE DesktopProcesses::PreviousInstance()
{
    if (!m_previousInstance) {
        m_instanceLock = std::make_unique<InstanceLock>();
        const auto file = InstanceLock::DefaultFile();
        m_previousInstance = file ? m_instanceLock->Acquire(*file, getpid()) : 0;
    }
    return *m_previousInstance;
}

} // namespace host
