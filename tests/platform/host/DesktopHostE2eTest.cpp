// The desktop host against real servers started by the test: a PulseAudio with null sinks and an
// Xvfb display.
#include "platform/host/desktop/DesktopHost.h"
#include "tests/platform/host/PulseServer.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>


namespace {

using testsupport::FindProgram;
using testsupport::ScopedEnv;

// The server is started by each test rather than in SetUp, because one test has to query before
// any server runs.
class PulseServerTest : public ::testing::Test {
protected:
    // GTEST_SKIP and the fatal assertion return only from this helper, so callers check
    // IsSkipped() and HasFatalFailure() before they go on.
    void Start(int sinks)
    {
        if (!hosttest::PulseServer::Installed())
            GTEST_SKIP() << "pulseaudio is not installed";
        const std::string failure = m_server.Start(sinks);
        ASSERT_TRUE(failure.empty()) << failure;
    }

    hosttest::PulseServer m_server;
};

TEST_F(PulseServerTest, CountsEachSinkAsAWaveDevice)
{
    Start(2);
    if (IsSkipped() || HasFatalFailure())
        return;
    ScopedEnv server("PULSE_SERVER", m_server.Address());
    host::DesktopHost host;
    EXPECT_EQ(host.Audio().WaveOutDeviceCount(), 2u);
}

// Asked ahead or not, the sound library is loaded by the program of its own, never in this process.
TEST_F(PulseServerTest, CountsInAProgramOfItsOwnWhenAskedAhead)
{
    Start(3);
    if (IsSkipped() || HasFatalFailure())
        return;
    ScopedEnv server("PULSE_SERVER", m_server.Address());
    host::DesktopHost host(host::DesktopHost::CountWaveDevicesAhead());
    EXPECT_EQ(host.Audio().WaveOutDeviceCount(), 3u);
    // A repeated question must give the same count.
    EXPECT_EQ(host.Audio().WaveOutDeviceCount(), 3u);
    // The process's own memory map would list the library if it had been loaded here.
    EXPECT_EQ(testsupport::ReadFile("/proc/self/maps").find("/libpulse"), std::string::npos);
}

// One host is kept throughout, so its count must go from 0 to 1 and back to 0 rather than stick at
// the first answer. Changes may take a moment to show, hence the repeated asking.
TEST_F(PulseServerTest, FollowsAServerThatComesLaterAndGoesAgain)
{
    if (!hosttest::PulseServer::Installed())
        GTEST_SKIP() << "pulseaudio is not installed";
    // The address is already known before the server starts.
    ScopedEnv server("PULSE_SERVER", m_server.Address());
    host::DesktopHost askedEarly;
    ASSERT_EQ(askedEarly.Audio().WaveOutDeviceCount(), 0u);

    Start(1);
    // A missing pulseaudio was ruled out above, so only a failed start is left to check.
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(testsupport::Eventually([&] { return askedEarly.Audio().WaveOutDeviceCount() == 1; }));
    m_server.Stop();
    EXPECT_TRUE(testsupport::Eventually([&] { return askedEarly.Audio().WaveOutDeviceCount() == 0; }));
}

// Two sizes are tried so that a fixed answer cannot pass. The screen string gives width, height
// and colour depth.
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
        // Declared after the directory that holds its log and before the host, so the host is
        // destroyed first and the directory last.
        hosttest::XvfbDisplay xvfb(*program, row.screen, log);
        ASSERT_TRUE(xvfb.Ready()) << xvfb.Failure();
        ScopedEnv display("DISPLAY", xvfb.Name());
        host::DesktopHost host;
        EXPECT_EQ(host.System().ScreenWidth(), row.width);
        EXPECT_EQ(host.System().ScreenHeight(), row.height);
    }
}

} // namespace
