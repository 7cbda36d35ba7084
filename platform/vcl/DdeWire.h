#pragma once
// The framing that DDE clients and servers share over a local stream socket, and where the
// sockets live. A frame is the magic "DDE1", one kind byte, the payload length as 32 bits
// little-endian, then the payload: a request carries the item name, a reply the data text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sockaddr_un;

namespace vcl::ddewire {

enum class FrameKind : char {
    Request = 'R', // client -> server: the item named by the payload
    Data = 'D',    // server -> client: the item's text
    NoData = 'N',  // server -> client: the server has no such item
};

inline constexpr std::string_view kMagic = "DDE1";
inline constexpr std::size_t kHeaderSize = 9;
// Item names are short texts; a larger request is garbage.
inline constexpr std::size_t kMaxRequest = 4096;
// Replies are lists of lines; anything larger is refused rather than held in memory.
inline constexpr std::size_t kMaxReply = 4 * 1024 * 1024;

struct Frame {
    FrameKind kind = FrameKind::NoData;
    std::string payload;
};

std::string EncodeFrame(FrameKind kind, std::string_view payload);

// $XDG_RUNTIME_DIR when it names a folder, else /tmp/tessaly-<uid>, made 0700 and refused
// when another user owns it or it is not a real folder. nullopt when neither is usable.
std::optional<std::filesystem::path> RuntimeFolder();
// "dde-PROGMAN-PROGMAN.sock": DDE names compare without case, so they are upper-cased, and
// bytes that do not belong in a file name become "_".
std::string SocketName(std::string_view service, std::string_view topic);
// The socket in the runtime folder; nullopt when there is no runtime folder or the path is too
// long for a socket address.
std::optional<std::filesystem::path> SocketPath(std::string_view service, std::string_view topic);
// A non-blocking local stream socket and the address of the path, for the caller to connect or
// bind; -1 with errno set when the path is too long for an address or no socket can be made.
int OpenSocket(const std::filesystem::path& socketPath, sockaddr_un& address);

} // namespace vcl::ddewire
