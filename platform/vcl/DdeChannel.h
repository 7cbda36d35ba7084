#pragma once
// The client's end of one connection to a DDE server's socket: one request out, its reply in,
// each exchange bounded by a deadline however the server behaves.
#include "platform/vcl/DdeWire.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vcl {

class DdeChannel {
public:
    using Clock = std::chrono::steady_clock;

    enum class ConnectResult {
        Connected,
        NoServer, // nothing listens there: no socket, or a socket its server left behind
        Busy,     // a server listens but takes no more connections just now
        Failed,
    };

    DdeChannel() = default;
    ~DdeChannel();
    DdeChannel(const DdeChannel&) = delete;
    DdeChannel& operator=(const DdeChannel&) = delete;

    ConnectResult Connect(const std::filesystem::path& socketPath);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    // Sends the request for the item and waits for its reply until the deadline. On a timeout,
    // a closed connection or garbage, the channel is closed (a late reply must not be taken
    // for the next request's) and the result is nullopt.
    std::optional<ddewire::Frame> Exchange(std::string_view item, Clock::time_point deadline);

private:
    bool SendAll(std::string_view bytes, Clock::time_point deadline);
    // Waits for the fd to be ready for the events until the deadline; false on timeout or error.
    bool WaitFor(short events, Clock::time_point deadline);

    int m_fd = -1;
};

} // namespace vcl
