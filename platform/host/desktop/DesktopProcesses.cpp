#include "platform/host/desktop/DesktopProcesses.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/DesktopEntryLauncher.h"
#include "platform/host/desktop/InstanceLock.h"
#include "platform/host/desktop/TerminationWatch.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {

DesktopProcesses::DesktopProcesses() = default;

DesktopProcesses::~DesktopProcesses() = default;

int DesktopProcesses::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                                   const std::filesystem::path& module)
{
    if (argv.empty()) {
        qCWarning(lcProcess) << "cannot start a program of no name";
        errno = EINVAL;
        return 0;
    }
    // Children of earlier starts that have ended are collected here, so none stays a zombie for long.
    std::erase_if(m_children, [this](pid_t child) {
        const bool ended = waitpid(child, nullptr, WNOHANG) != 0;
        if (ended)
            m_startedPrograms.erase(child);
        return ended;
    });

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
    m_children.push_back(child);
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
