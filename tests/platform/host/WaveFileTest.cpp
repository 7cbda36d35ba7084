// The sound program's decoding, through the same path that reads a file from disk.
#include "platform/host/desktop/sound/WaveFile.h"
#include "tests/platform/host/WaveBytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using host::WaveFile;
using Status = WaveFile::Status;

// Decodes wave files built in memory and checks rate, channels and the number of samples, then
// what is refused and how loading from disk reports its failures. Decode takes the bytes directly,
// while Load takes a path and can also answer that there is no file. Samples holds the channels
// together, so its size is frames times channels, and a refused wave leaves it empty.
TEST(WaveFile, DecodesEachWaveFormatToSixteenBitFrames)
{
    struct Row {
        const char* name;
        std::string bytes;
        int rate;
        int channels;
        std::size_t frames;
    };
    // The ADPCM counts follow from 256-byte blocks with two samples to a byte. IMA mono has a
    // 4-byte header holding one sample: 1 + 252 * 2 = 505. MS mono has a 7-byte header holding
    // two: 2 + 249 * 2 = 500. In stereo the headers double and the channels share the rest, giving
    // 249 and 244.
    const Row rows[] = {
        {"PCM 8-bit mono", hosttest::PcmWave(8, 1, 8000, 1000), 8000, 1, 1000},
        {"PCM 16-bit stereo", hosttest::PcmWave(16, 2, 22050, 700), 22050, 2, 700},
        {"IMA ADPCM mono", hosttest::ImaAdpcmWave(1, 11025, 3), 11025, 1, 3 * 505},
        {"IMA ADPCM stereo", hosttest::ImaAdpcmWave(2, 11025, 2), 11025, 2, 2 * 249},
        {"MS ADPCM mono", hosttest::MsAdpcmWave(1, 8000, 3), 8000, 1, 3 * 500},
        {"MS ADPCM stereo", hosttest::MsAdpcmWave(2, 8000, 2), 8000, 2, 2 * 244},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WaveFile wave;
        ASSERT_EQ(wave.Decode(row.bytes), Status::Decoded);
        EXPECT_EQ(wave.Rate(), row.rate);
        EXPECT_EQ(wave.Channels(), row.channels);
        EXPECT_EQ(wave.Samples().size(), row.frames * std::size_t(row.channels));
        // Compared by size without sign, since the loudest sample of a tone may be a negative one.
        const auto loudest = std::max_element(wave.Samples().begin(), wave.Samples().end(),
                                              [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 1000) << "decoded to silence";
    }
}

TEST(WaveFile, RefusesWhatIsNoPlayableWave)
{
    std::string noFrames = hosttest::PcmWave(16, 1, 8000, 0);
    // The RIFF header takes 12 bytes and the chunk's own header 8, which leaves 10 bytes of the
    // format.
    std::string cut = hosttest::MsAdpcmWave(1, 8000, 2).substr(0, 30);
    // A fmt chunk naming 0 channels.
    std::string noChannels = hosttest::PcmWave(8, 1, 8000, 100);
    // The channel count stands at 12 + 8 + 2 = 22, low byte first.
    noChannels[22] = 0;
    const struct {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"text", "[sounds]\nSystemHand=chord.wav\n"},
        {"no frames", noFrames},
        {"cut inside the fmt chunk", cut},
        {"no channels", noChannels},
        {"larger than the cap", std::string(WaveFile::kMaxFileBytes + 1, 'R')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WaveFile wave;
        EXPECT_EQ(wave.Decode(row.bytes), Status::CannotPlay);
        EXPECT_TRUE(wave.Samples().empty());
    }
}

TEST(WaveFile, LoadsFromDiskAndTellsAMissingFileApart)
{
    testsupport::TempDir dir;
    WaveFile wave;
    EXPECT_EQ(wave.Load(dir.Write("ding.wav", hosttest::PcmWave(8, 1, 8000, 50))), Status::Decoded);
    EXPECT_EQ(wave.Samples().size(), 50u);
    EXPECT_EQ(wave.Load(dir.Path() / "gone.wav"), Status::FileNotFound);
    // A folder exists but is no file, so it counts as missing and not as a wave that cannot be
    // played.
    EXPECT_EQ(wave.Load(dir.Path()), Status::FileNotFound);
    EXPECT_EQ(wave.Load(dir.Write("notes.wav", "not a wave")), Status::CannotPlay);
    const testsupport::UnwrittenFifo fifo(dir.Path() / "pipe.wav");
    EXPECT_EQ(wave.Load(dir.Path() / "pipe.wav"), Status::FileNotFound) << "a FIFO is no file";
    EXPECT_FALSE(fifo.FreedAReader()) << "the open waited on the FIFO";
}

} // namespace
