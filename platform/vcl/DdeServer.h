#pragma once
// The server's end of the layer's DDE: listens on the socket of its service and topic in the
// runtime folder and answers each request frame with the handler's text (a Data frame) or,
// when the handler has none, a NoData frame. One server per socket: a lock file beside it is
// held for the server's life. Connections are served side by side from one poll without
// blocking, each holding at most one request's bytes and one reply: one that sends garbage is
// closed, one that makes no progress for the idle limit (sends nothing, or reads no reply) is
// dropped, and when all places are taken a new one takes the place of the longest idle.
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

    // A connection that has made no progress for this long is dropped.
    static constexpr std::chrono::milliseconds kConnectionIdleLimit{5000};
    static constexpr std::size_t kMaxConnections = 128;

    DdeServer(std::string service, std::string topic, Handler handler,
              std::chrono::milliseconds connectionIdleLimit = kConnectionIdleLimit);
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
    // Makes room for one more connection by closing the one idle longest with nothing owed to
    // it; false when every connection is in the middle of an exchange.
    bool EvictIdlest();
    // Whether to read more: only once the last reply has gone, so a client that sends requests
    // without reading the replies holds one reply, not all of them.
    static bool WantsInput(const Connection& connection) { return !connection.peerDone && connection.output.empty(); }
    // Reads what has come; false when the connection is done.
    bool ReadFrom(Connection& connection, Clock::time_point now);
    // Answers the waiting requests one at a time, each reply sent before the next is made;
    // false when the connection is done.
    bool Serve(Connection& connection, Clock::time_point now);
    bool WriteTo(Connection& connection, Clock::time_point now);
    void CloseAll();

    std::string m_service;
    std::string m_topic;
    Handler m_handler;
    std::chrono::milliseconds m_connectionIdleLimit;
    std::filesystem::path m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    Clock::time_point m_lastRequest;
    std::vector<Connection> m_connections;
};

} // namespace vcl
