#pragma once
// The server's end of the layer's DDE: listens on the socket of its service and topic in the
// runtime folder and answers each request frame with the handler's text (a Data frame) or,
// when the handler has none, a NoData frame. One server per socket: a lock file beside it is
// held for the server's life. Connections are served side by side without blocking; one that
// sends garbage is closed, one that stalls in the middle of a frame is dropped.
#include "platform/vcl/DdeFrameDecoder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class DdeServer {
public:
    using Clock = std::chrono::steady_clock;
    using Handler = std::function<std::optional<std::string>(std::string_view item)>;

    enum class ListenResult {
        Listening,
        AlreadyRunning, // another server answers on the socket or holds its lock
        Failed,
    };

    DdeServer(std::string service, std::string topic, Handler handler);
    ~DdeServer();
    DdeServer(const DdeServer&) = delete;
    DdeServer& operator=(const DdeServer&) = delete;

    ListenResult Listen();
    // Serves until no request has come for idleTimeout, stopFd (when not -1) becomes readable,
    // or Stop() is called.
    void Run(std::chrono::milliseconds idleTimeout, int stopFd = -1);
    // Ends Run from any thread.
    void Stop();

    const std::filesystem::path& SocketPath() const { return m_socketPath; }

    // A connection that has sent part of a frame, or not read its reply, for this long is dropped.
    static constexpr std::chrono::seconds kStallTimeout{5};
    static constexpr std::size_t kMaxConnections = 32;

private:
    struct Connection {
        int fd = -1;
        DdeFrameDecoder decoder{ddewire::kMaxRequest};
        std::string output;
        Clock::time_point lastProgress;
        bool peerDone = false; // the client has sent all it will send
        bool failed = false;
    };

    void AcceptAll(Clock::time_point now);
    // Reads what has come and answers the complete requests; false when the connection is done.
    bool ReadFrom(Connection& connection, Clock::time_point now);
    bool WriteTo(Connection& connection, Clock::time_point now);
    void CloseAll();

    std::string m_service;
    std::string m_topic;
    Handler m_handler;
    std::filesystem::path m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    Clock::time_point m_lastRequest;
    std::vector<Connection> m_connections;
};

} // namespace vcl
