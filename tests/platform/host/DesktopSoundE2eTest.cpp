// The desktop host's sound against a PulseAudio of the test's own with null sinks: the end of any
// stream posted as MM_WOM_DONE, the preview wave played to the server, bad waves, a server that
// goes and comes back, and the sound program's end with the host.
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/desktop/DesktopHost.h"
#include "platform/win/Hooks.h"
#include "tests/platform/host/PulseServer.h"
#include "tests/platform/host/WaveBytes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

using testsupport::ScopedEnv;

std::atomic<int> g_wavesDone{0};

win::LRESULT CountWavesDone(std::int16_t code, win::WPARAM wParam, win::LPARAM lParam)
{
    if (code == win::HC_ACTION && reinterpret_cast<const win::MSG*>(lParam)->message == win::MM_WOM_DONE)
        ++g_wavesDone;
    return win::CallNextHookEx(0, code, wParam, lParam);
}

bool Mapped(const std::string& library)
{
    return testsupport::ReadFile("/proc/self/maps").find("/" + library) != std::string::npos;
}

// What a command prints, or empty when it cannot be run.
std::string Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

class DesktopSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!hosttest::PulseServer::Installed() || !testsupport::FindProgram("paplay"))
            GTEST_SKIP() << "pulseaudio or pulseaudio-utils is not installed";
        const std::string failure = m_server.Start(1);
        ASSERT_TRUE(failure.empty()) << failure;
        m_context.emplace(m_dir.Path() / "prefix", [] {
            return std::make_unique<host::DesktopHost>(host::DesktopHost::CountWaveDevicesAhead());
        });
        m_host = &static_cast<host::DesktopHost&>(m_context->Host());
        m_hook = win::SetWindowsHookEx(win::WH_GETMESSAGE, CountWavesDone, 0, 0);
        g_wavesDone = 0;
        m_host->Audio().OnWaveEnd([this] { ++m_ends; });
        ASSERT_EQ(m_host->Audio().WaveOutDeviceCount(), 1u);
    }

    void TearDown() override
    {
        if (m_hook)
            win::UnhookWindowsHookEx(m_hook);
        m_context.reset();
    }

    // Runs the event loop, where the layer's queue drains and the wave's end is handed over.
    template <typename Condition>
    bool Eventually(Condition condition)
    {
        return testsupport::Eventually([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }

    std::string DosPath(const std::string& name, const std::string& bytes)
    {
        return platform::PlatformContext::Current().Dos().ToDos(m_dir.Write(name, bytes));
    }

    std::string SinkInputs() const { return Output("PULSE_SERVER=" + m_server.Address() + " pactl list sink-inputs 2>&1"); }

    void PlayElsewhere(const std::string& dosPath)
    {
        const auto file = platform::PlatformContext::Current().Dos().ToHost(dosPath);
        testsupport::ChildProcess paplay(*testsupport::FindProgram("paplay"), {file->string()},
                                         {"PULSE_SERVER=" + m_server.Address()}, m_dir.Path() / "paplay.log");
        ASSERT_EQ(paplay.WaitExit(testsupport::kWait), 0) << testsupport::ReadFile(m_dir.Path() / "paplay.log");
    }

    int m_argc = 1;
    char m_name[16] = "sound-test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
    testsupport::TempDir m_dir;
    hosttest::PulseServer m_server;
    ScopedEnv m_serverAddress{"PULSE_SERVER", m_server.Address()};
    std::optional<platform::PlatformContext> m_context;
    host::DesktopHost* m_host = nullptr;
    win::HHOOK m_hook = 0;
    int m_ends = 0;
};

TEST_F(DesktopSoundTest, AStreamOfAnotherProgramThatEndsIsPostedAsMmWomDone)
{
    const auto wave = DosPath("ding.wav", hosttest::PcmWave(16, 1, 8000, 800));
    PlayElsewhere(wave);
    EXPECT_TRUE(Eventually([] { return g_wavesDone >= 1; }));
    EXPECT_EQ(m_ends, 0);
}

TEST_F(DesktopSoundTest, PlaysEachWaveFormatToTheServerAndToItsEnd)
{
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"8-bit.wav", hosttest::PcmWave(8, 1, 8000, 1600)},
        {"16-bit.wav", hosttest::PcmWave(16, 2, 22050, 4000)},
        {"ima.wav", hosttest::ImaAdpcmWave(1, 11025, 4)},
        {"ms.wav", hosttest::MsAdpcmWave(2, 8000, 6)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int ends = m_ends;
        const int done = g_wavesDone;
        ASSERT_EQ(m_host->Audio().OpenWave(DosPath(row.name, row.bytes)), host::WaveResult::Done);
        ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
        // The stream's end on the server is both the wave's end and one MM_WOM_DONE.
        EXPECT_TRUE(Eventually([&] { return m_ends == ends + 1 && g_wavesDone == done + 1; }));
        // Played to its end it starts again from the start. Its stream's leaving is awaited too,
        // so that it is not counted for the next row.
        ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
        EXPECT_TRUE(Eventually([&] { return m_ends == ends + 2 && g_wavesDone == done + 2; }));
        m_host->Audio().CloseWave();
    }
    EXPECT_FALSE(Mapped("libsndfile"));
    EXPECT_FALSE(Mapped("libpulse"));
}

TEST_F(DesktopSoundTest, PauseHoldsTheStreamAndStopEndsIt)
{
    // A minute long, so that it is still playing whenever the server is asked.
    ASSERT_EQ(m_host->Audio().OpenWave(DosPath("long.wav", hosttest::PcmWave(8, 1, 8000, 8000 * 60))), host::WaveResult::Done);
    ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
    EXPECT_TRUE(Eventually([&] { return SinkInputs().find("Corked: no") != std::string::npos; })) << SinkInputs();
    m_host->Audio().PauseWave();
    EXPECT_TRUE(Eventually([&] { return SinkInputs().find("Corked: yes") != std::string::npos; })) << SinkInputs();
    ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
    EXPECT_TRUE(Eventually([&] { return SinkInputs().find("Corked: no") != std::string::npos; })) << SinkInputs();
    m_host->Audio().StopWave();
    EXPECT_TRUE(Eventually([&] { return g_wavesDone == 1; }));
    EXPECT_EQ(SinkInputs().find("Sink Input #"), std::string::npos) << SinkInputs();
    EXPECT_EQ(m_ends, 0);
    // Stopped, it plays again from the start.
    ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
    EXPECT_TRUE(Eventually([&] { return SinkInputs().find("Sink Input #") != std::string::npos; }));
}

TEST_F(DesktopSoundTest, BadWavesFailWithoutHarm)
{
    std::string header = hosttest::PcmWave(16, 1, 8000, 10).substr(0, 12);
    const struct {
        const char* name;
        std::string bytes;
        host::WaveResult result;
    } rows[] = {
        {"notes.wav", "[sounds]\r\nSystemHand=chord.wav\r\n", host::WaveResult::CannotPlay},
        {"header-only.wav", header, host::WaveResult::CannotPlay},
        {"long\nname with spaces.wav", hosttest::PcmWave(8, 1, 8000, 100), host::WaveResult::Done},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_host->Audio().OpenWave(DosPath(row.name, row.bytes)), row.result);
    }
    EXPECT_EQ(m_host->Audio().OpenWave(platform::PlatformContext::Current().Dos().ToDos(m_dir.Path() / "missing.wav")),
              host::WaveResult::FileNotFound);
    // A wave that failed to open leaves nothing open to play.
    EXPECT_EQ(m_host->Audio().PlayWave(), host::WaveResult::CannotPlay);

    const auto removed = m_dir.Write("removed.wav", hosttest::PcmWave(8, 1, 8000, 100));
    const std::string dosPath = platform::PlatformContext::Current().Dos().ToDos(removed);
    ASSERT_EQ(m_host->Audio().OpenWave(dosPath), host::WaveResult::Done);
    std::filesystem::remove(removed);
    EXPECT_EQ(m_host->Audio().PlayWave(), host::WaveResult::FileNotFound);
    // The program is still there for the next wave.
    EXPECT_EQ(m_host->Audio().OpenWave(DosPath("good.wav", hosttest::PcmWave(8, 1, 8000, 100))), host::WaveResult::Done);
}

TEST_F(DesktopSoundTest, FollowsTheServerThroughARestart)
{
    m_server.Stop();
    EXPECT_TRUE(Eventually([&] { return m_host->Audio().WaveOutDeviceCount() == 0; }));
    const auto wave = DosPath("ding.wav", hosttest::PcmWave(8, 1, 8000, 800));
    EXPECT_EQ(m_host->Audio().OpenWave(wave), host::WaveResult::NoDevice);

    const std::string failure = m_server.Start(2);
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_TRUE(Eventually([&] { return m_host->Audio().WaveOutDeviceCount() == 2; }));
    const int done = g_wavesDone;
    PlayElsewhere(wave);
    EXPECT_TRUE(Eventually([&] { return g_wavesDone == done + 1; }));
    EXPECT_EQ(m_host->Audio().OpenWave(wave), host::WaveResult::Done);
}

// Killed, the sound program is started again without waiting for a sound call, at once the first
// time and after a second the next, and the ends of streams on the server are heard again.
TEST_F(DesktopSoundTest, ASoundProgramThatDiesIsStartedAgainAndHearsTheEndsOfStreams)
{
    const auto wave = DosPath("ding.wav", hosttest::PcmWave(8, 1, 8000, 400));
    pid_t program = m_host->Audio().SoundProgramPid();
    ASSERT_GT(program, 0);
    for (const auto lowest : {std::chrono::milliseconds(0), std::chrono::milliseconds(1000)}) {
        const pid_t killed = program;
        kill(killed, SIGKILL);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(Eventually([&] {
            program = m_host->Audio().SoundProgramPid();
            return program != killed && program > 0;
        })) << "not started again";
        EXPECT_GE(std::chrono::steady_clock::now() - start, lowest);
        EXPECT_TRUE(Eventually([&] { return m_host->Audio().WaveOutDeviceCount() == 1; }));
        const int done = g_wavesDone;
        PlayElsewhere(wave);
        EXPECT_TRUE(Eventually([&] { return g_wavesDone == done + 1; })) << "the end of a stream was not heard";
    }
    const int ends = m_ends;
    ASSERT_EQ(m_host->Audio().OpenWave(wave), host::WaveResult::Done);
    ASSERT_EQ(m_host->Audio().PlayWave(), host::WaveResult::Done);
    EXPECT_TRUE(Eventually([&] { return m_ends == ends + 1; }));
    EXPECT_EQ(m_host->Audio().SoundProgramPid(), program) << "started once more for the wave";
}

TEST_F(DesktopSoundTest, TheSoundProgramEndsWithTheHost)
{
    const pid_t program = m_host->Audio().SoundProgramPid();
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, 0), 0);
    m_hook = 0; // unhooked with the context
    m_context.reset();
    // The host has waited for it: the process is gone, not a zombie.
    EXPECT_NE(kill(program, 0), 0);
}

// Its stdin ending is what ends it, when the bar closes it or dies.
TEST(SoundProgram, EndsWhenItsStdinEnds)
{
    const char* bin = std::getenv("TESSALY_TEST_BIN");
    if (!bin)
        GTEST_SKIP() << "TESSALY_TEST_BIN is not set";
    testsupport::TempDir dir;
    ScopedEnv server("PULSE_SERVER", "unix:" + (dir.Path() / "none.sock").string());
    const std::string output = Output(std::string(bin) + "/tessaly-sound < /dev/null; echo exit $?");
    EXPECT_TRUE(output.ends_with("exit 0\n")) << output;
}

} // namespace
