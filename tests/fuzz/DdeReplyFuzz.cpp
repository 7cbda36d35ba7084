// A DDE reply is whatever the process on the other end of the socket sends: any bytes, in any
// pieces. The client must take exactly one well-formed reply frame and refuse everything else.
#include "platform/vcl/DdeChannel.h"
#include "platform/vcl/DdeFrameDecoder.h"
#include "platform/vcl/DdeWire.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

int g_listen = -1;
std::filesystem::path g_socket;

bool IsSingleReplyFrame(std::string_view bytes)
{
    using namespace vcl::ddewire;
    if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kMagic)
        return false;
    if (bytes[4] != char(FrameKind::Data) && bytes[4] != char(FrameKind::NoData))
        return false;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i)
        length = (length << 8) | static_cast<unsigned char>(bytes[5 + std::size_t(i)]);
    return length <= kMaxReply && length == bytes.size() - kHeaderSize;
}

// The frames the decoder takes from the bytes when they come in pieces of the given size.
std::string Decoded(std::string_view bytes, std::size_t piece)
{
    vcl::DdeFrameDecoder decoder(vcl::ddewire::kMaxReply);
    std::string frames;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.Feed(bytes.substr(at, piece));
        while (auto frame = decoder.Next())
            frames += vcl::ddewire::EncodeFrame(frame->kind, frame->payload);
        if (decoder.Bad())
            return frames + "!";
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/dde-reply-fuzz-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    g_socket = std::filesystem::path(folder) / "reply.sock";
    g_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, g_socket.c_str(), sizeof(address.sun_path) - 1);
    if (::bind(g_listen, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(g_listen, 4) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Pieces of any size give the same frames, and garbage is refused at the same point.
    const std::string whole = Decoded(bytes, bytes.size() + 1);
    if (Decoded(bytes, 1) != whole || Decoded(bytes, 3) != whole)
        std::abort();

    // The client's own exchange, against a server that sends these bytes and closes.
    vcl::DdeChannel channel;
    if (channel.Connect(g_socket) != vcl::DdeChannel::ConnectResult::Connected)
        std::abort();
    const int server = ::accept4(g_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (server < 0)
        std::abort();
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t sent = ::send(server, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            std::abort();
        rest.remove_prefix(std::size_t(sent));
    }
    ::shutdown(server, SHUT_WR);
    const auto reply = channel.Exchange("GROUPS", vcl::DdeChannel::Clock::now() + std::chrono::seconds(10));
    ::close(server);
    if (reply.has_value() != IsSingleReplyFrame(bytes))
        std::abort();
    if (reply && vcl::ddewire::EncodeFrame(reply->kind, reply->payload) != bytes)
        std::abort();
    return 0;
}
