#include "platform/host/desktop/InstanceLock.h"

#include "platform/host/RuntimeFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace host {

namespace {

constexpr std::uint32_t kUnreadablePid = 1;

// The holder's pid as written by Acquire (decimal digits, then a newline), if that process lives.
std::uint32_t ReadPid(int fd)
{
    char text[32];
    const ssize_t length = pread(fd, text, sizeof text, 0);
    std::uint64_t pid = 0;
    ssize_t i = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9' && pid <= 0xFFFFFFFFu; ++i)
        pid = pid * 10 + std::uint64_t(text[i] - '0');
    const bool ended = i < length && text[i] == '\n';
    if (i == 0 || !ended || pid == 0 || pid > 0x7FFFFFFFu)
        return kUnreadablePid;
    // Until the new holder has written its pid, the file still names the copy before it.
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return kUnreadablePid;
    return std::uint32_t(pid);
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::uint32_t InstanceLock::Acquire(const std::filesystem::path& file, pid_t self)
{
    if (m_fd >= 0)
        return 0;
    // O_NOFOLLOW: a symlink planted at the name must not make us create or truncate its target.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        close(fd);
        return 0;
    }
    int locked;
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        const std::string text = std::to_string(self) + "\n";
        if ((status.st_mode & 07777) != 0600)
            fchmod(fd, 0600);
        // The pid goes over the old one, and the file is cut only when the old one was longer:
        // on a disk file system each truncation is a journalled change that start-up waits for.
        // Readers stop at the first newline; a write this short over the file's own block is
        // not cut short.
        const bool written = pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size())
            && (status.st_size <= off_t(text.size()) || ftruncate(fd, off_t(text.size())) == 0);
        (void)written;
        m_fd = fd;
        return 0;
    }
    const std::uint32_t holder = errno == EWOULDBLOCK ? ReadPid(fd) : 0;
    close(fd);
    return holder;
}

std::string InstanceLock::FileName(std::string_view display)
{
    // ":0" and ":0.0" are one display: the screen after the last colon does not count.
    if (const auto colon = display.rfind(':'); colon != std::string_view::npos)
        if (const auto dot = display.find('.', colon); dot != std::string_view::npos)
            display = display.substr(0, dot);
    std::string name = "tessaly";
    if (!display.empty()) {
        name += '-';
        for (const char c : display)
            name += IsNameCharacter(c) ? c : '_';
    }
    return name + ".lock";
}

std::optional<std::filesystem::path> InstanceLock::DefaultFile()
{
    const auto folder = RuntimeFolder();
    if (!folder)
        return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    return *folder / FileName(display ? display : "");
}

std::optional<pid_t> InstanceLock::Holder(const std::filesystem::path& file)
{
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0)
        return errno == ENOENT ? std::optional<pid_t>(0) : std::nullopt;
    // Each line: "<n>: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF", device
    // numbers in hex; a waiter's line has "->" after the number and holds nothing.
    std::FILE* locks = std::fopen("/proc/locks", "re");
    if (!locks)
        return std::nullopt;
    pid_t holder = 0;
    char line[256];
    while (holder == 0 && std::fgets(line, sizeof line, locks)) {
        char kind[16] = {};
        char mode[16] = {};
        int pid = 0;
        unsigned major = 0;
        unsigned minor = 0;
        unsigned long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %15s %d %x:%x:%lu", kind, mode, &pid, &major, &minor, &inode) == 6
            && std::strcmp(kind, "FLOCK") == 0 && std::strcmp(mode, "WRITE") == 0 && major == major(status.st_dev)
            && minor == minor(status.st_dev) && inode == status.st_ino && pid > 0)
            holder = pid;
    }
    std::fclose(locks);
    return holder;
}

} // namespace host
