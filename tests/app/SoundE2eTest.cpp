// The real program against a sound server of the test's own (a null sink) on an Xvfb: another
// program's sound ends, the bar gives the system events new waves in WIN.INI and the desktop's
// sound theme follows them, also after the sound program was killed.
#include "tests/platform/host/PulseServer.h"
#include "tests/platform/host/WaveBytes.h"
#include "tests/platform/host/XvfbDisplay.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/RuntimeFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

using testsupport::ChildProcess;
using testsupport::Eventually;
using testsupport::kWait;
using namespace std::chrono_literals;

// The folder of the running test executable, where the test expects the morvane program to lie as
// well.
std::filesystem::path Bin() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The value of a key of WIN.INI's [sounds] as the file holds it now; empty when it has none.
std::string SoundsValue(const std::filesystem::path& winIni, const std::string& key)
{
    // The file is read anew on each call, so a caller that polls sees what the program has written
    // since.
    const std::string text = testsupport::ReadFile(winIni);
    const std::size_t section = text.find("[sounds]");
    if (section == std::string::npos)
        return {};
    // The newline in front and the equals sign behind make the whole key match at the start of a
    // line; with CRLF endings the LF still comes directly before the key.
    const std::size_t at = text.find("\n" + key + "=", section);
    if (at == std::string::npos)
        return {};
    // The 2 counts the newline and the equals sign: for SystemExit, 10 characters long, the value
    // starts 12 after the match. A last line without an ending works too, as substr cuts the count
    // to what is left.
    const std::size_t value = at + key.size() + 2;
    return text.substr(value, text.find_first_of("\r\n", value) - value);
}

class SoundE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* program : {"Xvfb", "xdotool", "paplay"})
            if (!testsupport::FindProgram(program))
                GTEST_SKIP() << program << " is not installed";
        if (!hosttest::PulseServer::Installed())
            GTEST_SKIP() << "pulseaudio is not installed";
        // Start answers with the reason for a failure, so an empty string means that the server
        // runs.
        const std::string failure = m_server.Start(1);
        ASSERT_TRUE(failure.empty()) << failure;
        m_xvfb = std::make_unique<hosttest::XvfbDisplay>(*testsupport::FindProgram("Xvfb"), "800x600x24",
                                                         m_dir.Path() / "xvfb.log");
        ASSERT_TRUE(m_xvfb->Ready()) << m_xvfb->Failure();
        m_runtime = std::make_unique<testsupport::RuntimeFolder>(m_dir.Path() / "run");
        m_env = testsupport::ProgramEnvironment(m_xvfb->Name(), m_dir.Path() / "prefix", m_runtime->Path(), m_dir.Path());
        // The bar and paplay both get this environment, so they meet on the same server, and the
        // theme is written below the test's own folder.
        m_env.insert(m_env.end(), {"XDG_DATA_HOME=" + DataHome().string(), "PULSE_SERVER=" + m_server.Address()});
    }

    void TearDown() override
    {
        // The bar ends first, while its display and runtime folder still exist. This also runs
        // when SetUp has left early; resetting an empty pointer does nothing.
        m_bar.reset();
        m_runtime.reset();
        m_xvfb.reset();
    }

    std::filesystem::path Windows() const { return m_dir.Path() / "prefix" / "drive_c" / "WINDOWS"; }
    std::filesystem::path DataHome() const { return m_dir.Path() / "data"; }
    std::filesystem::path Log() const { return m_dir.Path() / "programs.log"; }

    // A wave of its own in the Windows directory.
    void MakeWave(const std::string& name, int bits)
    {
        // The relative path spells out the same folder that Windows() builds, so the two must
        // change together.
        m_dir.Write("prefix/drive_c/WINDOWS/" + name, hosttest::PcmWave(bits, 1, 11025, 2205));
    }

    std::optional<int> Run(const std::string& tool, const std::vector<std::string>& args)
    {
        // A missing exit code compares unequal to 0, so callers that expect 0 fail in that case
        // too.
        return ChildProcess(testsupport::FindProgram(tool).value_or(tool), args, m_env, Log()).WaitExit(kWait);
    }

    // The bar changing SystemStart to ONE.WAV or TWO.WAV at a sound's end, once a second has
    // passed since its start (WIN.INI names CHIMES.WAV until then), and its first change made.
    void StartChangingBar()
    {
        if (IsSkipped() || HasFatalFailure())
            return;
        MakeWave("ONE.WAV", 8);
        MakeWave("TWO.WAV", 16);
        MakeWave("CHIMES.WAV", 16);
        m_dir.Write("prefix/drive_c/WINDOWS/MORVANE.INI",
                    "[WindowSettings]\r\nSndChange=1\r\nSndTimer=1\r\n"
                    "[sounds.SystemStart]\r\n0=C:\\WINDOWS\\ONE.WAV\r\n1=C:\\WINDOWS\\TWO.WAV\r\n"
                    "[sounds.SystemAsterisk]\r\n0=C:\\WINDOWS\\TWO.WAV\r\n");
        m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
        m_bar = std::make_unique<ChildProcess>(Bin() / "morvane", std::vector<std::string>{}, m_env, Log());
        ASSERT_EQ(testsupport::RunXdotool({"search", "--sync", "--onlyvisible", "--name", "^Tessaly$"}, m_env, Log()), 0)
            << testsupport::ReadFile(Log());
        ASSERT_TRUE(SoundsChangeTheStartWave())
            << testsupport::ReadFile(Windows() / "WIN.INI") << testsupport::ReadFile(Log());
    }

    // Another program's sounds played until WIN.INI's SystemStart names one of the list's waves.
    bool SoundsChangeTheStartWave()
    {
        // Each wave another program plays takes its time on the null sink: by its end the one
        // second since the start has passed.
        const std::set<std::string> starts{"C:\\WINDOWS\\ONE.WAV,Windows Start", "C:\\WINDOWS\\TWO.WAV,Windows Start"};
        return Eventually([&] {
            EXPECT_EQ(Run("paplay", {(Windows() / "CHIMES.WAV").string()}), 0) << testsupport::ReadFile(Log());
            return starts.count(SoundsValue(Windows() / "WIN.INI", "SystemStart")) == 1;
        });
    }

    // The tessaly-sound process the bar started; 0 when there is none.
    pid_t SoundProgramOfTheBar()
    {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "exe", error) != Bin() / "tessaly-sound")
                continue;
            // The fourth field of stat, after the parenthesised command name, is the parent.
            const std::string stat = testsupport::ReadFile(entry.path() / "stat");
            const auto close = stat.rfind(')');
            int parent = 0;
            if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %*c %d", &parent) == 1
                && parent == m_bar->Pid())
                return pid_t(std::stoi(entry.path().filename().string()));
        }
        return 0;
    }

    static constexpr const char* kWinIni = "[sounds]\r\nSystemStart=chimes.wav,Windows Start\r\n"
                                           "SystemAsterisk=,Asterisk\r\nSystemExit=chimes.wav,Windows Exit\r\n";

    // Declared first and so destroyed last, after the members that use paths inside it.
    testsupport::TempDir m_dir;
    hosttest::PulseServer m_server;
    std::unique_ptr<hosttest::XvfbDisplay> m_xvfb;
    std::unique_ptr<testsupport::RuntimeFolder> m_runtime;
    std::vector<std::string> m_env;
    std::unique_ptr<ChildProcess> m_bar;
};

TEST_F(SoundE2e, AnotherProgramsSoundEndingGivesTheEventsNewWavesAndTheThemeFollows)
{
    StartChangingBar();
    if (HasFatalFailure())
        return;
    const auto winIni = Windows() / "WIN.INI";
    EXPECT_EQ(SoundsValue(winIni, "SystemAsterisk"), "C:\\WINDOWS\\TWO.WAV,Asterisk");
    EXPECT_EQ(SoundsValue(winIni, "SystemExit"), "chimes.wav,Windows Exit") << "one wave row of WIN.INI's own";

    const auto theme = DataHome() / "sounds" / "tessaly";
    EXPECT_TRUE(Eventually([&] {
        const std::string chosen = SoundsValue(winIni, "SystemStart");
        std::error_code error;
        const auto login = std::filesystem::read_symlink(theme / "stereo" / "desktop-login.wav", error);
        return !error && login.filename() == chosen.substr(11, chosen.find(',') - 11);
    })) << "the theme's login sound is the wave WIN.INI now names";
    std::error_code error;
    EXPECT_EQ(std::filesystem::canonical(theme / "stereo" / "dialog-information.wav", error),
              std::filesystem::canonical(Windows() / "TWO.WAV"));
    EXPECT_NE(testsupport::ReadFile(theme / "index.theme").find("[Sound Theme]"), std::string::npos);
}

// The sound program killed while the bar runs: it is started again, and the next sound's end
// changes WIN.INI as before.
TEST_F(SoundE2e, AfterTheSoundProgramIsKilledASoundsEndStillChangesTheWaves)
{
    StartChangingBar();
    if (HasFatalFailure())
        return;
    const auto winIni = Windows() / "WIN.INI";
    const pid_t killed = SoundProgramOfTheBar();
    ASSERT_GT(killed, 0);
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    EXPECT_TRUE(Eventually([&] { return SoundProgramOfTheBar() != killed && SoundProgramOfTheBar() != 0; }))
        << "the sound program was not started again";
    // A change the bar still had in hand is made by now; without a sound's end none follows.
    std::this_thread::sleep_for(2s);
    m_dir.Write("prefix/drive_c/WINDOWS/WIN.INI", kWinIni);
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(SoundsValue(winIni, "SystemStart"), "chimes.wav,Windows Start");
    EXPECT_TRUE(SoundsChangeTheStartWave()) << testsupport::ReadFile(winIni) << testsupport::ReadFile(Log());
}

} // namespace
