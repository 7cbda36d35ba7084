/*
 * Drives the DDE server through its real Unix socket: who may own the socket, how several clients
 * are served side by side, when a connection is dropped and what ends Run. Echo puts the request
 * into the reply, so that each reply shows which request it answers. Where clients are needed, Run
 * goes on a second thread while the test thread plays the clients. Listen has to succeed before a
 * client connects, and Stop or the stop fd has to end Run before the thread can be joined.
 */
#include "platform/vcl/DdeServer.h"
#include "platform/vcl/DdeFrameDecoder.h"
#include "platform/vcl/TDdeClientConv.h"
#include "tests/platform/vcl/FakeDdeServer.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using vcl::DdeServer;
using vcl::ddewire::EncodeFrame;
using vcl::ddewire::FrameKind;

// A raw client connection, for what a well-behaved client would never send.
class RawClient {
public:
    explicit RawClient(const std::filesystem::path& socket)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and at most its size less one is copied, so the path always
        // ends in a NUL.
        std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
        // A connect succeeds as soon as the socket's queue takes it, so Connected() does not show
        // that the server has accepted yet.
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { ::close(m_fd); }

    bool Connected() const { return m_connected; }
    void Send(std::string_view bytes) const { ddetest::SendAll(m_fd, bytes); }
    // Ends only the sending half: the server reads the end of the stream but can still write its
    // reply.
    void ShutdownWrite() const { ::shutdown(m_fd, SHUT_WR); }

    // The next frames until `count` have come or the server closes, waiting at most 20 s.
    std::vector<vcl::ddewire::Frame> Receive(std::size_t count)
    {
        std::vector<vcl::ddewire::Frame> frames;
        char chunk[65536];
        while (frames.size() < count) {
            pollfd entry{m_fd, POLLIN, 0};
            // A timeout ends the loop like an error does. The frames so far are returned, so
            // callers must check the size before they index.
            if (::poll(&entry, 1, 20000) <= 0)
                break;
            const ssize_t got = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (got <= 0 || !m_decoder.Feed(std::string_view(chunk, std::size_t(got))))
                break;
            // One chunk may complete several frames, and the result can then hold more than
            // `count`.
            while (auto frame = m_decoder.Next())
                frames.push_back(*frame);
        }
        return frames;
    }

    // True when the server has closed this connection (within 20 s).
    bool ClosedByServer() const
    {
        char byte;
        pollfd entry{m_fd, POLLIN, 0};
        // A closed connection also polls as readable, and recv then returns 0. A byte of data or
        // an error from recv gives false.
        return ::poll(&entry, 1, 20000) == 1 && ::recv(m_fd, &byte, 1, 0) == 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    // A member, so that the start of a frame left over from one Receive is still there for the
    // next. It has the reply cap because this side reads replies.
    vcl::DdeFrameDecoder m_decoder{vcl::ddewire::kMaxReply};
};

class DdeServerTest : public testsupport::SimMachine {
protected:
    // value() throws if the path does not fit a socket address, which ends the test at once.
    static std::filesystem::path Socket() { return vcl::ddewire::SocketPath("PROGMAN", "PROGMAN").value(); }

    // The item "none" has no data and leads to a NoData frame; other items come back within the
    // reply.
    static std::optional<std::string> Echo(std::string_view item)
    {
        if (item == "none")
            return std::nullopt;
        return "reply to " + std::string(item);
    }

};

TEST_F(DdeServerTest, OneServerPerSocket)
{
    {
        DdeServer first("PROGMAN", "PROGMAN", Echo);
        ASSERT_EQ(first.Listen(), DdeServer::ListenResult::Listening);
        EXPECT_EQ(first.SocketPath(), Socket());
        // The names differ only in case and so lead to the same socket.
        DdeServer second("progman", "progman", Echo);
        EXPECT_EQ(second.Listen(), DdeServer::ListenResult::AlreadyRunning);
        // The attempt that failed must not have removed the socket of the server that is running.
        EXPECT_TRUE(std::filesystem::exists(Socket()));
    }
    // The server takes its socket away; a socket some dead server left is replaced.
    EXPECT_FALSE(std::filesystem::exists(Socket()));
    {
        // The fake server closes its descriptors but does not remove the socket file, which leaves
        // exactly what a crashed server would: a path that nobody listens on.
        ddetest::FakeDdeServer dead(Socket(), [](int, int, int) {});
    }
    ASSERT_TRUE(std::filesystem::exists(Socket()));
    DdeServer next("PROGMAN", "PROGMAN", Echo);
    EXPECT_EQ(next.Listen(), DdeServer::ListenResult::Listening);
}

TEST_F(DdeServerTest, AnswersEveryClientAndDropsTheBadOnes)
{
    DdeServer server("PROGMAN", "PROGMAN", Echo);
    ASSERT_EQ(server.Listen(), DdeServer::ListenResult::Listening);
    std::thread serving([&] { server.Run(1min); });

    // The clients are all connected before the first one sends, so the server has to deal with
    // them side by side.
    RawClient garbage(Socket());
    RawClient oversized(Socket());
    RawClient partial(Socket());
    RawClient pipelined(Socket());
    RawClient halfClosed(Socket());
    RawClient replyKind(Socket());
    ASSERT_TRUE(garbage.Connected() && oversized.Connected() && partial.Connected() && pipelined.Connected());

    garbage.Send("GET / HTTP/1.1\r\n\r\n");
    // The length bytes 01 10 00 00 are 0x1001, low byte first. No payload follows, so the server
    // must drop the client on the header alone. The count 9 keeps the NULs in the string.
    oversized.Send(std::string("DDE1R\x01\x10\x00\x00", 9)); // 4097 bytes: above the request cap
    // Seven bytes are the magic, the kind and two of the four length bytes, so the frame breaks
    // off inside its header.
    partial.Send(EncodeFrame(FrameKind::Request, "GROUPS").substr(0, 7));
    // Three requests in one write: each must be answered, in order, even when one has no data.
    pipelined.Send(EncodeFrame(FrameKind::Request, "a") + EncodeFrame(FrameKind::Request, "none")
                   + EncodeFrame(FrameKind::Request, "b"));
    halfClosed.Send(EncodeFrame(FrameKind::Request, "last words"));
    halfClosed.ShutdownWrite();
    // A well-formed frame, but of a kind that only a server sends.
    replyKind.Send(EncodeFrame(FrameKind::Data, "not a request"));

    EXPECT_TRUE(garbage.ClosedByServer());
    EXPECT_TRUE(oversized.ClosedByServer());
    EXPECT_TRUE(replyKind.ClosedByServer());

    // One client's half-sent frame holds up nobody else.
    const auto replies = pipelined.Receive(3);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].kind, FrameKind::Data);
    EXPECT_EQ(replies[0].payload, "reply to a");
    EXPECT_EQ(replies[1].kind, FrameKind::NoData);
    EXPECT_EQ(replies[2].payload, "reply to b");

    // A client that has sent all it will still gets its reply.
    const auto last = halfClosed.Receive(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].payload, "reply to last words");

    // The rest of the partial frame completes it.
    partial.Send(EncodeFrame(FrameKind::Request, "GROUPS").substr(7));
    const auto completed = partial.Receive(1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].payload, "reply to GROUPS");

    // Run would otherwise go on until its idle minute is over, and join would wait for it.
    server.Stop();
    serving.join();
}

TEST_F(DdeServerTest, IdleClientsDoNotKeepOthersOut)
{
    // With an idle limit of an hour, no place can become free during the test by a timeout; only
    // the making of room is left.
    DdeServer server("PROGMAN", "PROGMAN", Echo, 1h);
    ASSERT_EQ(server.Listen(), DdeServer::ListenResult::Listening);
    std::thread serving([&] { server.Run(1h); });

    // More than there are places: the ones idle longest make room for the new ones.
    static_assert(DdeServer::kMaxConnections >= 64);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (std::size_t i = 0; i < DdeServer::kMaxConnections + 8; ++i) {
        // Kept in the vector so that the connections stay open; a client that went out of scope
        // would free its place by itself.
        idle.push_back(std::make_unique<RawClient>(Socket()));
        ASSERT_TRUE(idle.back()->Connected()) << i;
    }
    vcl::TDdeClientConv conv;
    ASSERT_TRUE(conv.SetLink("PROGMAN", "PROGMAN"));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_EQ(conv.RequestData("GROUPS"), "reply to GROUPS");
    // The real client must be served at once, without waiting for an idle one to leave.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    // The first to connect has idled longest, so it is among those dropped.
    EXPECT_TRUE(idle.front()->ClosedByServer());
    conv.CloseLink();

    server.Stop();
    serving.join();
}

TEST_F(DdeServerTest, DropsAConnectionThatMakesNoProgressForTheIdleLimit)
{
    constexpr auto kLimit = 300ms;
    DdeServer server("PROGMAN", "PROGMAN", Echo, kLimit);
    ASSERT_EQ(server.Listen(), DdeServer::ListenResult::Listening);
    std::thread serving([&] { server.Run(1h); });

    // Half a frame must not hold a connection open any longer than silence does.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"sends nothing", ""},
        {"sends half a frame", EncodeFrame(FrameKind::Request, "GROUPS").substr(0, 7)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        RawClient client(Socket());
        ASSERT_TRUE(client.Connected());
        const auto start = std::chrono::steady_clock::now();
        client.Send(bytes);
        EXPECT_TRUE(client.ClosedByServer());
        // The lower bound shows that the client was not dropped early; the wait in ClosedByServer
        // is the upper one.
        EXPECT_GE(std::chrono::steady_clock::now() - start, kLimit);
    }
    // A client that asks in time is served, and dropped once it idles after its reply.
    RawClient asking(Socket());
    asking.Send(EncodeFrame(FrameKind::Request, "x"));
    ASSERT_EQ(asking.Receive(1).size(), 1u);
    EXPECT_TRUE(asking.ClosedByServer());

    server.Stop();
    serving.join();
}

TEST_F(DdeServerTest, EndsWhenIdleOrWhenTheStopFdIsReadable)
{
    DdeServer server("PROGMAN", "PROGMAN", Echo);
    ASSERT_EQ(server.Listen(), DdeServer::ListenResult::Listening);
    // No request at all: the idle time runs out (the bound only guards against a hang).
    const auto start = std::chrono::steady_clock::now();
    // Runs on the test's own thread, since it has to return by itself. The same server is run
    // again below, so it must still be listening after Run has returned.
    server.Run(50ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The idle time is an hour here, which leaves the pipe as the only thing that can end Run.
    std::thread serving([&] { server.Run(1h, pipeFds[0]); });
    RawClient client(Socket());
    client.Send(EncodeFrame(FrameKind::Request, "x"));
    // The reply proves that Run is already serving when the stop byte is written.
    ASSERT_EQ(client.Receive(1).size(), 1u);
    ASSERT_EQ(::write(pipeFds[1], "s", 1), 1);
    serving.join();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

} // namespace
