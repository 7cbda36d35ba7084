/*
 * Builds the frames of the DDE exchange and the socket address where the client and server of one
 * service and topic meet. SocketPath gathers the runtime folder, the prefix and DISPLAY, and
 * SocketName turns them into a file name that depends on nothing else, so two processes arrive at
 * the same socket without talking first. OpenSocket then fills in the address and leaves bind or
 * connect to its caller.
 */
#include "platform/vcl/DdeWire.h"

#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/win/Kernel.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>

namespace vcl::ddewire {

namespace {

// FNV-1a, 64 bits: the scope needs to tell prefixes apart, not to resist anyone who can
// already write in the user's own runtime folder.
std::uint64_t Hash(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL)
{
    for (const char c : bytes)
        hash = (hash ^ std::uint8_t(c)) * 0x100000001b3ULL;
    return hash;
}

std::filesystem::path CanonicalPrefix(const std::filesystem::path& prefix)
{
    std::error_code error;
    // Resolves links and "..", even when the tail of the path does not exist, so that different
    // spellings of one folder hash alike.
    auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(prefix, error), error);
    if (error)
        return prefix.lexically_normal();
    // "/a/b/" and "/a/b" are one folder.
    if (!canonical.has_filename() && canonical.has_parent_path() && canonical != canonical.root_path())
        canonical = canonical.parent_path();
    return canonical;
}

void AppendName(std::string& name, std::string_view part)
{
    // Leaves no '/' that would split the file name into folders, and makes letter case not count:
    // "Prog/x" gives "PROG_X".
    for (char c : part) {
        if (c >= 'a' && c <= 'z')
            name += char(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')
            name += c;
        else
            name += '_';
    }
}

} // namespace

std::string EncodeFrame(FrameKind kind, std::string_view payload)
{
    std::string frame(kMagic);
    frame += char(kind);
    const auto length = std::uint32_t(payload.size());
    // The length goes out low byte first whatever the machine's byte order, as PayloadLength in
    // the decoder reads it: 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        frame += char((length >> shift) & 0xFF);
    frame += payload;
    return frame;
}

std::string SocketName(std::string_view service, std::string_view topic, const std::filesystem::path& prefix,
                       std::string_view display)
{
    // ":0" and ":0.0" are one display: the screen after the last colon does not count.
    if (const auto colon = display.rfind(':'); colon != std::string_view::npos)
        if (const auto dot = display.find('.', colon); dot != std::string_view::npos)
            display = display.substr(0, dot);
    const std::string where = CanonicalPrefix(prefix).string();
    // The NUL keeps "/p" + ":10" apart from "/p:1" + "0".
    const std::uint64_t scope = Hash(display, Hash(std::string_view(where.c_str(), where.size() + 1)));
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(scope));

    std::string name = "dde-";
    AppendName(name, service);
    name += '-';
    AppendName(name, topic);
    name += '-';
    // Takes the first 12 of the 16 digits, the top 48 bits of the hash; the whole path has to fit
    // in sun_path.
    name.append(hex, 12);
    name += ".sock";
    return name;
}

std::optional<std::filesystem::path> SocketPath(std::string_view service, std::string_view topic)
{
    const auto folder = win::GetRuntimeFolder();
    if (!folder)
        return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    const auto& prefix = platform::PlatformContext::Current().Dos().Prefix();
    auto path = *folder / SocketName(service, topic, prefix, display ? display : "");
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
    // The path's closing NUL is there already: the address was zeroed, and the length check leaves
    // at least one byte over.
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.native().size());
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace vcl::ddewire
