// The sim host's wave device follows the desktop's rule for a file gone since it was opened.
#include "tests/platform/host/WaveBytes.h"
#include "tests/support/SimMachine.h"

#include <gtest/gtest.h>

namespace {

using host::WaveResult;

class SimSoundTest : public testsupport::SimMachine {};

TEST_F(SimSoundTest, AWaveWhoseFileWentFailsToPlayUnlessItWasHeld)
{
    const auto file = m_dir.Write("prefix/drive_c/WINDOWS/gone.wav", hosttest::PcmWave(8, 1, 8000, 10));
    ASSERT_EQ(m_host.Audio().OpenWave("C:\\WINDOWS\\GONE.WAV"), WaveResult::Done);
    ASSERT_EQ(m_host.Audio().PlayWave(), WaveResult::Done);
    m_host.Audio().PauseWave();
    std::filesystem::remove(file);
    // Held, it goes on from where it stands; from its start it needs its file.
    EXPECT_EQ(m_host.Audio().PlayWave(), WaveResult::Done);
    m_host.Audio().StopWave();
    EXPECT_EQ(m_host.Audio().PlayWave(), WaveResult::FileNotFound);
    EXPECT_EQ(m_host.CurrentWaveState(), host::SimHost::WaveState::Stopped);
}

} // namespace
