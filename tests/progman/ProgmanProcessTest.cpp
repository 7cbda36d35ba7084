// progman as a real process: its --request output, its life as a server, and a client that
// starts it through the desktop host.
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/vcl/DdeWire.h"
#include "platform/vcl/TDdeClientConv.h"
#include "tests/progman/GroupFileBuilder.h"
#include "tests/progman/ProgmanProcess.h"
#include "tests/progman/XdgFixture.h"
#include "tests/support/RuntimeFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace progmantest;
using testsupport::ServerPid;

constexpr auto kBound = 20s; // only a hang guard: every wait ends on its condition

// The group line ends with the item count 2 and the show command 1, the default of BuildGroupFile.
// Notepad has no directory tag, hence its empty third field.
const std::string kMainReply =
    "\"Main\",C:\\WINDOWS\\MAIN.GRP,2,1\r\n"
    "\"Clock\",\"CLOCK.EXE\",C:\\WINDOWS,C:\\WINDOWS\\CLOCK.EXE,75,7,0,0,0\r\n"
    "\"Notepad\",\"NOTEPAD.EXE\",,C:\\WINDOWS\\NOTEPAD.EXE,150,7,0,0,0\r\n";

// Gives each test a prefix with one group file, Main, and a runtime folder of its own. Both are
// announced through environment variables, so the progman processes started here and this process
// agree on them.
class ProgmanProcessTest : public XdgFixture {
protected:
    void SetUp() override
    {
        XdgFixture::SetUp();
        m_runtime.emplace(m_dir.Path() / "run");
        m_env.emplace_back(std::make_unique<testsupport::ScopedEnv>("TESSALY_PREFIX", (m_dir.Path() / "prefix").string()));
        m_env.emplace_back(std::make_unique<testsupport::ScopedEnv>("XDG_RUNTIME_DIR", Runtime().string()));
        // PROGMAN.INI names the group by its DOS path; the file itself is written below into the
        // folder that stands for C:\WINDOWS.
        WriteFile(WindowsDir() / "PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\MAIN.GRP\r\n");
        WriteFile(WindowsDir() / "MAIN.GRP",
                  BuildGroupFile("Main",
                                 {GrpItem{"Clock", "CLOCK.EXE", "C:\\WINDOWS\\CLOCK.EXE", 75, 7, 0},
                                  GrpItem{"Notepad", "NOTEPAD.EXE", "C:\\WINDOWS\\NOTEPAD.EXE", 150, 7, 0}},
                                 {{0x8101, 0, std::string("C:\\WINDOWS\0", 11)}})
                      .bytes);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the variables go before the folders they name.
        m_env.clear();
        m_runtime.reset();
        XdgFixture::TearDown();
    }

    std::filesystem::path Runtime() const { return m_runtime->Path(); }
    // Worked out anew at each call, from the prefix and display in force at that moment. A test
    // that switches either must keep the old path in a variable to reach the first server again.
    static std::filesystem::path Socket() { return vcl::ddewire::SocketPath("PROGMAN", "PROGMAN").value(); }

    std::optional<testsupport::RuntimeFolder> m_runtime; // no server outlives the test
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_env;
};

TEST_F(ProgmanProcessTest, RequestPrintsTheReplyTheDialogWouldGet)
{
    auto groups = RunProgman({"--request", "GROUPS"});
    EXPECT_EQ(groups.exitCode, 0) << groups.err;
    EXPECT_EQ(groups.out, "Main\r\n");
    // The group is called Main; asking for main shows that case does not matter.
    auto main = RunProgman({"--request", "main"});
    EXPECT_EQ(main.exitCode, 0) << main.err;
    EXPECT_EQ(main.out, kMainReply);
    // An unknown group gives exit code 1, with the message on the error stream, so the output
    // stays empty for whoever reads the reply.
    auto none = RunProgman({"--request", "Nothing"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err, "");
    // Printing a reply serves nothing.
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

TEST_F(ProgmanProcessTest, RequestOffersDesktopEntriesWithoutProgmanIni)
{
    // With no PROGMAN.INI the groups are made from the desktop entries instead.
    std::filesystem::remove(WindowsDir() / "PROGMAN.INI");
    const auto entry = WriteEntry(DataDir(2), "chess.desktop", Entry("Chess", "Categories=Game;\nIcon=chess\n"));
    const auto icon = WriteFile(DataDir(2) / "icons/hicolor/scalable/apps/chess.svg");
    EXPECT_EQ(RunProgman({"--request", "GROUPS"}).out, "Games\r\n");
    // Such a group has no file, so that field is empty. The entry's own .desktop file, as a path
    // on drive Z, serves as the command line.
    EXPECT_EQ(RunProgman({"--request", "Games"}).out,
              "\"Games\",,1,1\r\n\"Chess\",\"" + OnDriveZ(entry) + "\",," + OnDriveZ(icon) + ",0,0,0,0,0\r\n");
}

TEST_F(ProgmanProcessTest, ClientStartsProgmanThroughTheDesktopHost)
{
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    ASSERT_FALSE(std::filesystem::exists(Socket()));

    vcl::TDdeClientConv conv;
    ASSERT_TRUE(conv.SetLink("PROGMAN", "PROGMAN"));
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_EQ(conv.RequestData("GROUPS"), "Main\r\n");
    EXPECT_EQ(conv.RequestData("Main"), kMainReply);
    conv.CloseLink();

    // Every exchange has a link of its own; the server stays for the next one.
    ASSERT_TRUE(conv.OpenLink());
    EXPECT_EQ(conv.RequestData("MAIN"), kMainReply);
    conv.CloseLink();

    const auto pid = ServerPid(Socket());
    ASSERT_TRUE(pid);
    testsupport::ChildProcess server(*pid); // the desktop host started it as a child of this process
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitExit(kBound), 0);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

TEST_F(ProgmanProcessTest, StartedProgramThatEndsIsNotWaitedFor)
{
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    // progman serves no other topic: it ends at once, and the link fails without the long wait.
    vcl::TDdeClientConv conv;
    ASSERT_TRUE(conv.SetLink("PROGMAN", "NOTOPIC"));
    conv.SetStartTimeout(60s);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(conv.OpenLink());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s); // hang guard
}

TEST_F(ProgmanProcessTest, OneServerPerRuntimeFolder)
{
    auto first = StartProgman({"-minimized", "PROGMAN"});
    ASSERT_TRUE(first);
    ASSERT_TRUE(Answers(Socket(), kBound));
    EXPECT_EQ(ServerPid(Socket()), first->Pid());

    // The second process finds the topic already served and ends with 0. The process id behind the
    // socket must not change, which shows that it did not take the socket over.
    auto second = StartProgman({"-minimized", "PROGMAN"});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->WaitExit(kBound), 0);
    EXPECT_EQ(ServerPid(Socket()), first->Pid());

    first->Signal(SIGTERM);
    EXPECT_EQ(first->WaitExit(kBound), 0);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

// The GROUPS reply a conversation gets, starting a server when none answers.
std::optional<std::string> RequestGroups()
{
    // Nothing is returned both when the link does not open and when the request gets no answer.
    vcl::TDdeClientConv conv;
    if (!conv.SetLink("PROGMAN", "PROGMAN") || !conv.OpenLink())
        return std::nullopt;
    return conv.RequestData("GROUPS");
}

TEST_F(ProgmanProcessTest, EachPrefixAndDisplayHasAServerOfItsOwn)
{
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    testsupport::ScopedEnv display("DISPLAY", ":31");
    ASSERT_EQ(RequestGroups(), "Main\r\n");
    const auto onA = Socket();
    const auto serverA = ServerPid(onA);
    ASSERT_TRUE(serverA);

    // A bar on another prefix, while the first server still runs, gets its own server and groups.
    const auto prefixB = m_dir.Path() / "prefix-b";
    testsupport::ScopedEnv prefixEnv("TESSALY_PREFIX", prefixB.string());
    RemakeContext(prefixB, [] { return std::make_unique<host::DesktopHost>(); });
    const auto windowsB = prefixB / "drive_c" / "WINDOWS";
    WriteFile(windowsB / "PROGMAN.INI", "[Groups]\r\nGroup1=C:\\WINDOWS\\GAMES.GRP\r\n");
    WriteFile(windowsB / "GAMES.GRP",
              BuildGroupFile("Games", {GrpItem{"Chess", "CHESS.EXE", "C:\\WINDOWS\\CHESS.EXE", 75, 7, 0}}, {}).bytes);
    EXPECT_EQ(RequestGroups(), "Games\r\n");
    const auto onB = Socket();
    EXPECT_NE(onB, onA);
    const auto serverB = ServerPid(onB);
    ASSERT_TRUE(serverB);
    EXPECT_NE(*serverB, *serverA);

    // The same prefix on another display is another server too.
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    testsupport::ScopedEnv prefixA("TESSALY_PREFIX", (m_dir.Path() / "prefix").string());
    testsupport::ScopedEnv otherDisplay("DISPLAY", ":32");
    EXPECT_EQ(RequestGroups(), "Main\r\n");
    const auto serverOnOtherDisplay = ServerPid(Socket());
    ASSERT_TRUE(serverOnOtherDisplay);
    EXPECT_NE(*serverOnOtherDisplay, *serverA);
    EXPECT_EQ(ServerPid(onA), serverA);

    for (const pid_t pid : {*serverA, *serverB, *serverOnOtherDisplay}) {
        testsupport::ChildProcess server(pid); // the desktop host started each as a child of this process
        server.Signal(SIGTERM);
        EXPECT_EQ(server.WaitExit(kBound), 0);
    }
}

// A bar of the test's prefix and display, as far as progman can tell: a process holding the
// display's instance lock, as the bar does from its start to its end.
std::unique_ptr<testsupport::ChildProcess> StartBar(const std::filesystem::path& log)
{
    int go[2];
    if (::pipe2(go, O_CLOEXEC) != 0)
        return nullptr;
    ::close(go[1]); // the helper takes the lock at once
    const char* bin = std::getenv("TESSALY_TEST_BIN");
    auto bar = std::make_unique<testsupport::ChildProcess>(std::filesystem::path(bin ? bin : ".") / "x11_host_helper",
                                                           std::vector<std::string>{"lock", std::to_string(go[0]), "1"},
                                                           testsupport::CurrentEnvironment(), log, go[0]);
    ::close(go[0]);
    // It has the lock once it says which copy came before it: none.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (bar->Started() && testsupport::ReadFile(log) != std::to_string(bar->Pid()) + " 0\n") {
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(10ms);
    }
    return bar->Started() ? std::move(bar) : nullptr;
}

TEST_F(ProgmanProcessTest, ServesWhileABarLivesAndEndsSoonAfterTheLast)
{
    RemakeContext(m_dir.Path() / "prefix", [] { return std::make_unique<host::DesktopHost>(); });
    testsupport::ScopedEnv display("DISPLAY", ":33");
    auto bar = StartBar(m_dir.Path() / "bar.log");
    ASSERT_TRUE(bar);
    // Started as the bar starts it.
    auto server = StartProgman({"-minimized", "PROGMAN"});
    ASSERT_TRUE(server);
    ASSERT_TRUE(Answers(Socket(), kBound));

    // While its bar lives it serves, well past the time its end would take.
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(RequestGroups(), "Main\r\n");
    EXPECT_EQ(ServerPid(Socket()), server->Pid());

    // A bar started again at once finds the same server, which serves it as long as it lives.
    bar->Signal(SIGKILL);
    ASSERT_TRUE(bar->WaitExit(kBound));
    bar = StartBar(m_dir.Path() / "bar-again.log");
    ASSERT_TRUE(bar);
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(RequestGroups(), "Main\r\n");
    EXPECT_EQ(ServerPid(Socket()), server->Pid());

    // However the bar ends, progman is gone within seconds, and its socket with it.
    bar->Signal(SIGKILL);
    ASSERT_TRUE(bar->WaitExit(kBound));
    const auto ended = std::chrono::steady_clock::now();
    EXPECT_EQ(server->WaitExit(5s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - ended, 5s);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

// Non-blocking connections queued on the socket: `count` of them, or with count 0 as many as
// the queue takes.
std::vector<int> QueueConnections(const std::filesystem::path& socket, std::size_t count)
{
    // The caller owns the descriptors returned here and has to close them.
    std::vector<int> fds;
    // With count 0 the loop is meant to end at the first refused connection; 4096 is a stop in
    // case the queue never fills.
    for (std::size_t i = 0; count == 0 ? i < 4096 : i < count; ++i) {
        sockaddr_un address;
        const int fd = vcl::ddewire::OpenSocket(socket, address);
        // On a full queue a non-blocking connect fails at once. A blocking one would hang here, as
        // the stopped server accepts nothing.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            break;
        }
        fds.push_back(fd);
    }
    return fds;
}

TEST_F(ProgmanProcessTest, AStoppedServerCostsTheClientOneSecondInAll)
{
    // A queue with room lets the link open but leaves the request unanswered; a full one
    // keeps the link from opening at once.
    for (const std::size_t queued : {std::size_t(17), std::size_t(0)}) {
        SCOPED_TRACE(queued == 0 ? "queue full" : "17 queued");
        auto server = StartProgman({"-minimized", "PROGMAN"});
        ASSERT_TRUE(server);
        ASSERT_TRUE(Answers(Socket(), kBound));
        // A stopped process keeps its listening socket, and the kernel goes on queuing connections
        // for it. To a client the server is there but silent.
        ASSERT_EQ(::kill(server->Pid(), SIGSTOP), 0);
        const auto fds = QueueConnections(Socket(), queued);
        // The full queue must hold at least 17, or the first round could not have queued its 17
        // connections.
        EXPECT_GE(fds.size(), queued == 0 ? 17u : queued);

        // The clock covers opening the link and both requests. If each had a second of its own,
        // the total would pass the 1500 ms allowed below.
        const auto start = std::chrono::steady_clock::now();
        vcl::TDdeClientConv conv;
        ASSERT_TRUE(conv.SetLink("PROGMAN", "PROGMAN"));
        // The result is left unchecked because it depends on the round: the link can open while
        // the queue has room but not when it is full.
        conv.OpenLink();
        EXPECT_EQ(conv.RequestData("GROUPS"), std::nullopt);
        EXPECT_EQ(conv.RequestData("Main"), std::nullopt);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, 1500ms);
        EXPECT_TRUE(m_host.Starts().empty()) << "a server that is there is not started again";

        // The server must be continued before SIGTERM can take effect; while stopped it would not
        // handle the signal, and WaitExit would run to its limit.
        for (const int fd : fds)
            ::close(fd);
        ::kill(server->Pid(), SIGCONT);
        server->Signal(SIGTERM);
        EXPECT_EQ(server->WaitExit(kBound), 0);
    }
}

TEST_F(ProgmanProcessTest, IdleServerEndsByItself)
{
    // No client ever connects, so the idle time of one second is all that can end this server.
    auto server = StartProgman({"--idle-seconds", "1"});
    ASSERT_TRUE(server);
    EXPECT_EQ(server->WaitExit(kBound), 0);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

TEST_F(ProgmanProcessTest, RefusesOtherTopicsAndUnknownOptions)
{
    // Exit code 2 stands for arguments progman does not accept, apart from the 1 for a group it
    // does not know.
    EXPECT_EQ(RunProgman({"OTHER"}).exitCode, 2);
    EXPECT_EQ(RunProgman({"--no-such-option"}).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

TEST_F(ProgmanProcessTest, IdleSecondsOutOfRangeAreRefusedWithTheRange)
{
    // 0 and 86401 lie just outside the range. 9223372036854775807 is the largest signed 64-bit
    // number and could overflow when converted to a finer time unit, the next value does not fit
    // in 64 bits at all, and 12x begins with a number but has text after it.
    for (const char* value : {"soon", "", "0", "-5", "86401", "9223372036854775807", "99999999999999999999", "12x"}) {
        SCOPED_TRACE(value);
        const auto finished = RunProgman({"--idle-seconds", value});
        EXPECT_EQ(finished.exitCode, 2);
        EXPECT_THAT(finished.err, testing::HasSubstr("from 1 to 86400"));
    }
    EXPECT_FALSE(std::filesystem::exists(Socket()));
}

} // namespace
