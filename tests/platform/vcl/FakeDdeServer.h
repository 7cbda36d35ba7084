#pragma once
// A misbehaving DDE server for tests: listens on a socket and hands each connection, one after
// the other, to a behaviour running on the server's own thread. Behaviours wait on the stop fd,
// never on time, so every test ends as soon as it is done.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace ddetest {

class FakeDdeServer {
public:
    // The connection's fd, the stop fd (readable once the server is being destroyed) and the
    // connection's number from 0.
    using Behaviour = std::function<void(int fd, int stopFd, int connection)>;

    FakeDdeServer(const std::filesystem::path& socketPath, Behaviour behaviour);
    ~FakeDdeServer();
    FakeDdeServer(const FakeDdeServer&) = delete;
    FakeDdeServer& operator=(const FakeDdeServer&) = delete;

    bool Listening() const { return m_listenFd >= 0; }
    int Connections() const { return m_connections; }

private:
    void Serve();

    Behaviour m_behaviour;
    int m_listenFd = -1;
    int m_stopFd = -1;
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

// Reads one request frame; nullopt when the client closes first or the server stops.
std::optional<std::string> ReadRequest(int fd, int stopFd);
void SendAll(int fd, std::string_view bytes);
// Waits until the client closes its end or the server stops.
void WaitForCloseOrStop(int fd, int stopFd);
// Waits until the fd is readable; false when the server stops first.
bool WaitReadable(int fd, int stopFd);

} // namespace ddetest
