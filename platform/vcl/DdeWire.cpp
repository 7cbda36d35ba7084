#include "platform/vcl/DdeWire.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vcl::ddewire {

namespace {

bool IsFolder(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Our own private folder: made when absent; a symlink, a file or another user's folder in its
// place could let someone else answer our requests, so those are refused.
bool MakePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

std::string EncodeFrame(FrameKind kind, std::string_view payload)
{
    std::string frame(kMagic);
    frame += char(kind);
    const auto length = std::uint32_t(payload.size());
    for (int shift = 0; shift < 32; shift += 8)
        frame += char((length >> shift) & 0xFF);
    frame += payload;
    return frame;
}

std::optional<std::filesystem::path> RuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/' && IsFolder(runtime))
        return std::filesystem::path(runtime);
    const std::string fallback = "/tmp/tessaly-" + std::to_string(::getuid());
    if (!MakePrivateFolder(fallback))
        return std::nullopt;
    return std::filesystem::path(fallback);
}

std::string SocketName(std::string_view service, std::string_view topic)
{
    std::string name = "dde-";
    const auto append = [&name](std::string_view part) {
        for (char c : part) {
            if (c >= 'a' && c <= 'z')
                name += char(c - 'a' + 'A');
            else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')
                name += c;
            else
                name += '_';
        }
    };
    append(service);
    name += '-';
    append(topic);
    name += ".sock";
    return name;
}

std::optional<std::filesystem::path> SocketPath(std::string_view service, std::string_view topic)
{
    const auto folder = RuntimeFolder();
    if (!folder)
        return std::nullopt;
    auto path = *folder / SocketName(service, topic);
    if (path.native().size() >= sizeof(sockaddr_un{}.sun_path))
        return std::nullopt;
    return path;
}

int OpenSocket(const std::filesystem::path& socketPath, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (socketPath.native().size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.native().size());
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace vcl::ddewire
