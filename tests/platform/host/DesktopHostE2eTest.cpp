// The desktop host against real servers started by the test: a PulseAudio with null sinks and an
// Xvfb display.
#include "platform/host/desktop/DesktopHost.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

using testsupport::ChildProcess;
using testsupport::FindProgram;
using testsupport::ScopedEnv;
using testsupport::WaitResult;

constexpr std::chrono::seconds kStartTimeout{30};

std::string StartFailure(const char* what, WaitResult result, const std::filesystem::path& log)
{
    return std::string(what) + (result == WaitResult::Exited ? " exited" : " did not become ready")
        + "; its log:\n" + testsupport::ReadFile(log);
}

// A PulseAudio of its own with the given null sinks, answering on a socket in a temporary folder.
// Root may run it outside system mode as long as HOME and the runtime folder are its own.
class PulseServerTest : public ::testing::Test {
protected:
    void Start(int sinks)
    {
        const auto program = FindProgram("pulseaudio");
        if (!program)
            GTEST_SKIP() << "pulseaudio is not installed";
        const auto home = m_dir.Path() / "home";
        const auto runtime = m_dir.Path() / "run";
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        m_socket = m_dir.Path() / "pulse.sock";
        const auto notifyPath = m_dir.Path() / "notify.sock";
        const auto log = m_dir.Path() / "pulseaudio.log";

        // The server reports READY=1 on the notification socket once its start-up is complete.
        m_notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, notifyPath.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(bind(m_notify, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

        std::vector<std::string> args{"-n", "--daemonize=no", "--exit-idle-time=-1",
                                      "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                                      "--disable-shm=yes", "--log-target=stderr"};
        for (int i = 0; i < sinks; ++i)
            args.insert(args.end(), {"-L", "module-null-sink sink_name=null" + std::to_string(i)});
        args.insert(args.end(),
                    {"-L", "module-native-protocol-unix auth-anonymous=1 socket=" + m_socket.string()});
        m_server = std::make_unique<ChildProcess>(
            *program, args,
            std::vector<std::string>{"HOME=" + home.string(), "XDG_RUNTIME_DIR=" + runtime.string(),
                                     "NOTIFY_SOCKET=" + notifyPath.string(), "PATH=/usr/bin:/bin"},
            log);
        ASSERT_TRUE(m_server->Started());
        const WaitResult result = m_server->WaitReadable(m_notify, kStartTimeout);
        ASSERT_EQ(result, WaitResult::Ready) << StartFailure("pulseaudio", result, log);
        char message[256] = {};
        ASSERT_GT(recv(m_notify, message, sizeof(message) - 1, 0), 0);
        ASSERT_NE(std::strstr(message, "READY=1"), nullptr) << message;
    }

    void TearDown() override
    {
        m_server.reset();
        if (m_notify >= 0)
            close(m_notify);
    }

    std::string ServerAddress() const { return "unix:" + m_socket.string(); }

    testsupport::TempDir m_dir;
    std::filesystem::path m_socket;
    int m_notify = -1;
    std::unique_ptr<ChildProcess> m_server;
};

TEST_F(PulseServerTest, CountsEachSinkAsAWaveDevice)
{
    Start(2);
    if (IsSkipped() || HasFatalFailure())
        return;
    ScopedEnv server("PULSE_SERVER", ServerAddress());
    host::DesktopHost host;
    EXPECT_EQ(host.WaveOutDeviceCount(), 2u);
}

// Asked ahead, the sound library is loaded by the program of its own, never in this process.
TEST_F(PulseServerTest, CountsInAProgramOfItsOwnWhenAskedAhead)
{
    Start(3);
    if (IsSkipped() || HasFatalFailure())
        return;
    ScopedEnv server("PULSE_SERVER", ServerAddress());
    host::DesktopHost host(host::DesktopHost::CountWaveDevicesAhead());
    EXPECT_EQ(host.WaveOutDeviceCount(), 3u);
    EXPECT_EQ(host.WaveOutDeviceCount(), 3u);
    EXPECT_EQ(testsupport::ReadFile("/proc/self/maps").find("/libpulse"), std::string::npos);
}

TEST_F(PulseServerTest, KeepsTheFirstAnswerForTheHostsLife)
{
    ScopedEnv server("PULSE_SERVER", "unix:" + (m_dir.Path() / "pulse.sock").string());
    host::DesktopHost askedEarly;
    ASSERT_EQ(askedEarly.WaveOutDeviceCount(), 0u);

    Start(1);
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(askedEarly.WaveOutDeviceCount(), 0u);
    host::DesktopHost askedLater;
    EXPECT_EQ(askedLater.WaveOutDeviceCount(), 1u);
    EXPECT_EQ(askedLater.WaveOutDeviceCount(), 1u);
}

TEST(DesktopHostScreenE2e, ReadsTheXDefaultScreenWithoutAQtApplication)
{
    const auto program = FindProgram("Xvfb");
    if (!program)
        GTEST_SKIP() << "Xvfb is not installed";
    struct Row {
        const char* screen;
        int width;
        int height;
    };
    for (const Row& row : {Row{"800x600x24", 800, 600}, Row{"1280x1024x24", 1280, 1024}}) {
        SCOPED_TRACE(row.screen);
        testsupport::TempDir dir;
        const auto log = dir.Path() / "Xvfb.log";
        hosttest::XvfbDisplay xvfb(*program, row.screen, log);
        ASSERT_TRUE(xvfb.Ready()) << xvfb.Failure();
        ScopedEnv display("DISPLAY", xvfb.Name());
        host::DesktopHost host;
        EXPECT_EQ(host.ScreenWidth(), row.width);
        EXPECT_EQ(host.ScreenHeight(), row.height);
    }
}

} // namespace
