/*
 * Checks a client conversation against servers that answer, stay silent, break off or are not
 * there at all. Client and server meet at a socket path looked up while XDG_RUNTIME_DIR points
 * into the test's own directory. The server side is either the real DdeServer or a FakeDdeServer
 * with a scripted behaviour, running on a second thread while the test thread blocks in the
 * client's calls. The order is SetLink, OpenLink, then RequestData, and a server has to listen
 * before OpenLink, or the client tries to start the service program, which the sim host merely
 * records.
 */
#include "platform/vcl/TDdeClientConv.h"
#include "platform/vcl/DdeWire.h"
#include "platform/vcl/DdeServer.h"
#include "tests/platform/vcl/FakeDdeServer.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <map>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using ddetest::FakeDdeServer;
using vcl::TDdeClientConv;
using vcl::ddewire::EncodeFrame;
using vcl::ddewire::FrameKind;
using Clock = std::chrono::steady_clock;

class TDdeClientConvTest : public testsupport::SimMachine {
protected:
    void SetUp() override
    {
        SimMachine::SetUp();
        // Set after the base's set-up and dropped before its tear-down, so the override lies
        // wholly within the life of the sim machine.
        m_runtime.emplace("XDG_RUNTIME_DIR", m_dir.Path().string());
    }
    void TearDown() override
    {
        m_runtime.reset();
        SimMachine::TearDown();
    }

    static std::filesystem::path Socket() { return vcl::ddewire::SocketPath("PROGMAN", "PROGMAN").value(); }

    // A conversation linked to PROGMAN/PROGMAN; the start wait is kept short for a sim host
    // that only records starts.
    std::unique_ptr<TDdeClientConv> Linked(std::chrono::milliseconds startTimeout = 2000ms) const
    {
        // This names the link without connecting; the caller still has to call OpenLink.
        auto conv = std::make_unique<TDdeClientConv>();
        EXPECT_TRUE(conv->SetLink("PROGMAN", "PROGMAN"));
        conv->SetStartTimeout(startTimeout);
        return conv;
    }

    std::optional<testsupport::ScopedEnv> m_runtime;
};

TEST_F(TDdeClientConvTest, StartsTheServiceProgramWhenNoServerAnswers)
{
    // A simulated start brings up no process, so there is nothing to wait for.
    auto conv = Linked(60s);
    // The start timeout is 60 s and the bound 30 s, so an OpenLink that sat out its timeout would
    // fail here.
    const auto start = Clock::now();
    EXPECT_FALSE(conv->OpenLink());
    EXPECT_LT(Clock::now() - start, 30s); // hang guard
    ASSERT_EQ(m_host.Starts().size(), 1u);
    // The service program is expected beside the running test binary: a test in /build/bin looks
    // for /build/bin/progman and starts it in /build/bin.
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(m_host.Starts()[0].argv, (std::vector<std::string>{(bin / "progman").string(), "-minimized", "PROGMAN"}));
    EXPECT_EQ(m_host.Starts()[0].directory, bin);
    EXPECT_EQ(conv->RequestData("GROUPS"), std::nullopt);

    // A socket its server left behind answers nobody: that is no server either.
    {
        // The inner scope destroys the server before the link is opened. The check after it makes
        // sure the socket file is still there; without the file this would only repeat the first
        // case.
        FakeDdeServer gone(Socket(), [](int, int, int) {});
        ASSERT_TRUE(gone.Listening());
    }
    ASSERT_TRUE(std::filesystem::exists(Socket()));
    EXPECT_FALSE(conv->OpenLink());
    EXPECT_EQ(m_host.Starts().size(), 2u);

    // Nor is a program that cannot be started.
    m_host.RefuseStarts(true);
    EXPECT_FALSE(conv->OpenLink());
    // The sim host records a refused start too, hence the third entry.
    EXPECT_EQ(m_host.Starts().size(), 3u);
}

TEST_F(TDdeClientConvTest, ServiceApplicationIsTheOneStarted)
{
    auto conv = Linked(50ms);
    conv->SetServiceApplication("/opt/other/server");
    EXPECT_FALSE(conv->OpenLink());
    ASSERT_EQ(m_host.Starts().size(), 1u);
    EXPECT_EQ(m_host.Starts()[0].argv[0], "/opt/other/server");
    EXPECT_EQ(m_host.Starts()[0].directory, "/opt/other");
}

TEST_F(TDdeClientConvTest, LinkNeedsServiceAndTopic)
{
    TDdeClientConv conv;
    EXPECT_FALSE(conv.SetLink("", "PROGMAN"));
    EXPECT_FALSE(conv.OpenLink());
    EXPECT_FALSE(conv.SetLink("PROGMAN", ""));
    EXPECT_FALSE(conv.OpenLink());
    // Half a link fails before anything is started, whichever half is missing.
    EXPECT_TRUE(m_host.Starts().empty());
}

TEST_F(TDdeClientConvTest, RequestsOverOneLinkToARunningServer)
{
    // 3 MiB is far more than one read from a socket usually returns, so the client has to put the
    // reply together from many.
    const std::string big(3 * 1024 * 1024, 'b');
    const std::map<std::string, std::string> items{{"GROUPS", "Main\r\nGames\r\n"}, {"BIG", big}, {"EMPTY", ""}};
    // Atomic because the handler counts on the serving thread while the test thread reads.
    std::atomic<int> requests{0};
    vcl::DdeServer server("PROGMAN", "PROGMAN", [&](std::string_view item) -> std::optional<std::string> {
        ++requests;
        const auto found = items.find(std::string(item));
        // An unknown item is nullopt and a known one may be an empty string; the client has to
        // keep the two apart.
        return found == items.end() ? std::nullopt : std::optional(found->second);
    });
    ASSERT_EQ(server.Listen(), vcl::DdeServer::ListenResult::Listening);
    std::thread serving([&] { server.Run(1min); });

    auto conv = Linked();
    ASSERT_TRUE(conv->OpenLink());
    EXPECT_TRUE(m_host.Starts().empty());
    EXPECT_EQ(conv->RequestData("GROUPS"), "Main\r\nGames\r\n");
    EXPECT_EQ(conv->RequestData("Nothing"), std::nullopt);
    EXPECT_EQ(conv->RequestData("EMPTY"), "");
    EXPECT_EQ(conv->RequestData("BIG"), big);
    EXPECT_EQ(conv->RequestData(std::string(vcl::ddewire::kMaxRequest + 1, 'x')), std::nullopt);
    EXPECT_EQ(conv->RequestData("GROUPS"), "Main\r\nGames\r\n");
    // GROUPS twice, Nothing, EMPTY and BIG make five. The request one byte over kMaxRequest never
    // reached the handler, and the link still worked after it.
    EXPECT_EQ(requests, 5);
    conv->CloseLink();
    EXPECT_EQ(conv->RequestData("GROUPS"), std::nullopt);
    EXPECT_EQ(requests, 5);

    // Run has to be told to end first, or the join would wait for it.
    server.Stop();
    serving.join();
}

TEST_F(TDdeClientConvTest, ServerThatNeverAnswersGivesNothingAfterOneSecond)
{
    FakeDdeServer silent(Socket(), [](int fd, int stop, int) {
        ddetest::ReadRequest(fd, stop);
        ddetest::WaitForCloseOrStop(fd, stop);
    });
    auto conv = Linked();
    ASSERT_TRUE(conv->OpenLink());
    EXPECT_EQ(conv->RequestTimeout(), 1000ms);
    const auto start = Clock::now();
    EXPECT_EQ(conv->RequestData("GROUPS"), std::nullopt);
    const auto took = Clock::now() - start;
    // The lower bound shows that the client waited its full timeout and did not give up early.
    EXPECT_GE(took, 1000ms);
    EXPECT_LT(took, 5s); // hang guard

    // The link's later requests give nothing at once: the server gets no second connection.
    const auto again = Clock::now();
    EXPECT_EQ(conv->RequestData("Main"), std::nullopt);
    EXPECT_LT(Clock::now() - again, 500ms);
    EXPECT_EQ(silent.Connections(), 1);
    // A new link asks again.
    conv->CloseLink();
    // Closing the link ends the first behaviour's wait, which frees the server's single thread to
    // take the second connection.
    ASSERT_TRUE(conv->OpenLink());
    EXPECT_EQ(conv->RequestData("GROUPS"), std::nullopt);
    EXPECT_EQ(silent.Connections(), 2);
}

struct BadReply {
    // Also steers the server: after a case whose name starts with "closes" the connection ends,
    // after the others it stays open.
    const char* name;
    std::function<void(int fd)> reply;
};

TEST_F(TDdeClientConvTest, BrokenRepliesGiveNothingWithoutWaitingForTheDeadline)
{
    // Every case must come out as nullopt, including the last, which is a well-formed reply. The
    // header takes nine bytes, so cutting the frame at 40 delivers 31 of the 100 payload bytes
    // announced. Four FF bytes announce 4,294,967,295 bytes, of which none follow.
    const std::vector<BadReply> cases = {
        {"closes without a reply", [](int) {}},
        {"closes in the middle of the payload",
         [](int fd) { ddetest::SendAll(fd, EncodeFrame(FrameKind::Data, std::string(100, 'x')).substr(0, 40)); }},
        {"closes in the middle of the header", [](int fd) { ddetest::SendAll(fd, "DDE1D\x05"); }},
        {"garbage", [](int fd) { ddetest::SendAll(fd, "HTTP/1.0 400 Bad Request\r\n\r\n"); }},
        {"a length of 4 GiB", [](int fd) { ddetest::SendAll(fd, std::string("DDE1D\xFF\xFF\xFF\xFF", 9)); }},
        {"a request instead of a reply", [](int fd) { ddetest::SendAll(fd, EncodeFrame(FrameKind::Request, "x")); }},
        {"two replies to one request",
         [](int fd) { ddetest::SendAll(fd, EncodeFrame(FrameKind::Data, "a") + EncodeFrame(FrameKind::Data, "b")); }},
        {"no data", [](int fd) { ddetest::SendAll(fd, EncodeFrame(FrameKind::NoData, "")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The server keeps its end open after the bad bytes: only the client can end the wait.
        FakeDdeServer server(Socket(), [&c](int fd, int stop, int) {
            if (!ddetest::ReadRequest(fd, stop))
                return;
            c.reply(fd);
            if (std::string_view(c.name).starts_with("closes"))
                return;
            ddetest::WaitForCloseOrStop(fd, stop);
        });
        auto conv = Linked();
        // Raised far above the 15 s bound below, so that a client which merely ran into its
        // deadline cannot pass.
        conv->SetRequestTimeout(30s);
        ASSERT_TRUE(conv->OpenLink());
        const auto start = Clock::now();
        EXPECT_EQ(conv->RequestData("GROUPS"), std::nullopt);
        EXPECT_LT(Clock::now() - start, 15s); // far below the deadline: the fault was seen
    }
}

TEST_F(TDdeClientConvTest, ReplyInSmallPiecesIsWholeAgain)
{
    const std::string text = "\"Main\",C:\\WINDOWS\\MAIN.GRP,0,1\r\n";
    FakeDdeServer server(Socket(), [&text](int fd, int stop, int) {
        // Serves one request after another on the same connection, until the client closes or the
        // server stops.
        while (ddetest::ReadRequest(fd, stop)) {
            const std::string frame = EncodeFrame(FrameKind::Data, text);
            // One byte per send splits the header as well as the payload.
            for (char c : frame)
                ddetest::SendAll(fd, std::string_view(&c, 1));
        }
    });
    auto conv = Linked();
    ASSERT_TRUE(conv->OpenLink());
    EXPECT_EQ(conv->RequestData("Main"), text);
    EXPECT_EQ(conv->RequestData("Main"), text);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(TDdeClientConvTest, LinkIsMadeAgainAfterAFailedRequest)
{
    FakeDdeServer server(Socket(), [](int fd, int stop, int connection) {
        // The first connection drops its request; the next ones answer.
        while (auto item = ddetest::ReadRequest(fd, stop)) {
            // Returning ends the connection with the request unanswered.
            if (connection == 0)
                return;
            ddetest::SendAll(fd, EncodeFrame(FrameKind::Data, "answer to " + *item));
        }
    });
    auto conv = Linked();
    ASSERT_TRUE(conv->OpenLink());
    EXPECT_EQ(conv->RequestData("one"), std::nullopt);
    // The dropped request is not repeated, but the next one connects again without a new OpenLink.
    // A link that timed out behaves differently: it gives nothing until it is opened again.
    EXPECT_EQ(conv->RequestData("two"), "answer to two");
    EXPECT_EQ(conv->RequestData("three"), "answer to three");
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_TRUE(m_host.Starts().empty());
}

// At namespace scope because a signal handler is a plain function and cannot capture anything.
std::atomic<int> g_signals{0};

void CountSignal(int)
{
    ++g_signals;
}

TEST_F(TDdeClientConvTest, SignalsDuringTheWaitDoNotEndIt)
{
    struct sigaction action {};
    action.sa_handler = CountSignal; // no SA_RESTART: waits see EINTR
    sigemptyset(&action.sa_mask);
    struct sigaction old {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &old), 0);

    // Stays unreadable until the signaller writes to it, which holds the reply back until the
    // signals are through.
    const int release = ::eventfd(0, EFD_CLOEXEC);
    std::atomic<bool> requested{false};
    FakeDdeServer server(Socket(), [&](int fd, int stop, int) {
        if (!ddetest::ReadRequest(fd, stop))
            return;
        // Set once the request has been read, so the signals fall in the client's wait for the
        // reply.
        requested = true;
        if (ddetest::WaitReadable(release, stop))
            ddetest::SendAll(fd, EncodeFrame(FrameKind::Data, "late but whole"));
        ddetest::WaitForCloseOrStop(fd, stop);
    });
    auto conv = Linked();
    conv->SetRequestTimeout(30s);
    ASSERT_TRUE(conv->OpenLink());

    // Taken on the test thread, the one that blocks in RequestData; inside the signaller it would
    // name the wrong thread.
    const pthread_t client = pthread_self();
    g_signals = 0;
    std::thread signaller([&] {
        // Bounded waits: should the request or a signal not arrive, the release still comes and
        // the checks below fail.
        if (testsupport::Eventually([&] { return requested.load(); }))
            for (int i = 1; i <= 20; ++i) {
                pthread_kill(client, SIGUSR1);
                // Pending signals of the same kind merge into one, so each must be counted before
                // the next is sent: after the third, the loop waits until the counter reaches 3.
                if (!testsupport::Eventually([&] { return g_signals >= i; }))
                    break;
            }
        const std::uint64_t one = 1;
        // An eventfd takes a whole 8-byte number; adding 1 makes it readable and lets the server
        // reply.
        [[maybe_unused]] const ssize_t written = ::write(release, &one, sizeof(one));
    });
    EXPECT_EQ(conv->RequestData("GROUPS"), "late but whole");
    // The join comes before the descriptor is closed, as the signaller writes to it.
    signaller.join();
    EXPECT_EQ(g_signals, 20);
    sigaction(SIGUSR1, &old, nullptr);
    ::close(release);
}

} // namespace
