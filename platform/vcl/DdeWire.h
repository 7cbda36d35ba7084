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

// "dde-PROGMAN-PROGMAN-<scope>.sock": DDE names compare without case, so they are upper-cased,
// and bytes that do not belong in a file name become "_". The scope is a short hash of the
// prefix's canonical path and the X display (its screen number dropped): one server serves one
// prefix on one display, and a client of another finds no server there and starts its own.
std::string SocketName(std::string_view service, std::string_view topic, const std::filesystem::path& prefix,
                       std::string_view display);
// The socket in the runtime folder for the current DOS namespace's prefix and $DISPLAY;
// nullopt when there is no runtime folder or the path is too long for a socket address.
std::optional<std::filesystem::path> SocketPath(std::string_view service, std::string_view topic);
// A non-blocking local stream socket and the address of the path, for the caller to connect or
// bind; -1 with errno set when the path is too long for an address or no socket can be made.
int OpenSocket(const std::filesystem::path& socketPath, sockaddr_un& address);

} // namespace vcl::ddewire
