/*
 * Builds small wave files in memory for tests that need input with a known rate, channel count and
 * length. Each public function makes the fmt fields and the sample data, and Riff wraps both into
 * chunks with their sizes. All numbers go through Put16 and Put32, which write the low byte first
 * as RIFF wants, whatever the machine's own order. There is no shared state, so the same arguments
 * give the same bytes.
 */
#include "tests/platform/host/WaveBytes.h"

#include <cstdint>

namespace hosttest {

namespace {

// The size of one compressed block in bytes, for all its channels together and with its header.
constexpr int kBlockAlign = 256;

// Negative values come out in two's complement: -8000 is 0xE0C0 and is written as C0 E0.
void Put16(std::string& bytes, int value)
{
    bytes.push_back(char(value & 0xFF));
    bytes.push_back(char((value >> 8) & 0xFF));
}

void Put32(std::string& bytes, std::uint32_t value)
{
    Put16(bytes, int(value & 0xFFFF));
    Put16(bytes, int(value >> 16));
}

// The id has to be four characters, as exactly four are read.
std::string Chunk(const char* id, const std::string& body)
{
    std::string chunk(id, 4);
    Put32(chunk, std::uint32_t(body.size()));
    chunk += body;
    // Chunks start at even offsets, so an odd body gets one byte more, which the size does not
    // count: a body of 3 bytes says 3 and takes 4.
    if (body.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

// The fields every fmt chunk begins with.
std::string FormatHead(int tag, int channels, int rate, int bytesPerSecond, int blockAlign, int bits)
{
    std::string fmt;
    Put16(fmt, tag);
    Put16(fmt, channels);
    Put32(fmt, std::uint32_t(rate));
    Put32(fmt, std::uint32_t(bytesPerSecond));
    Put16(fmt, blockAlign);
    Put16(fmt, bits);
    return fmt;
}

std::string Riff(const std::string& fmt, int factFrames, const std::string& data)
{
    std::string body = "WAVE" + Chunk("fmt ", fmt);
    // A count of 0 leaves the fact chunk out, as PcmWave asks.
    if (factFrames > 0) {
        std::string fact;
        Put32(fact, std::uint32_t(factFrames));
        body += Chunk("fact", fact);
    }
    body += Chunk("data", data);
    return Chunk("RIFF", body);
}

// Nibbles that swing the decoded signal up and down.
char NibblePair(int i) { return char(i % 8 < 4 ? 0x77 : 0xFF); }

} // namespace

std::string PcmWave(int bits, int channels, int rate, int frames)
{
    const int sampleBytes = bits / 8;
    std::string data;
    for (int frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel) {
            // Eight frames high and eight low make a square wave with a period of 16 frames, 500
            // Hz at a rate of 8000. Samples of 8 bits are unsigned around 0x80, so 0xC0 and 0x40
            // lie equally far from silence.
            const bool high = (frame / 8) % 2 == 0;
            if (bits == 8)
                data.push_back(char(high ? 0xC0 : 0x40));
            else
                Put16(data, high ? 8000 : -8000);
        }
    const int blockAlign = channels * sampleBytes;
    return Riff(FormatHead(1, channels, rate, rate * blockAlign, blockAlign, bits), 0, data);
}

std::string ImaAdpcmWave(int channels, int rate, int blocks)
{
    // Each channel has a 4-byte header holding one sample, and the other bytes hold two samples
    // each. Mono gives 252 * 8 / 4 + 1 = 505, stereo 248 * 8 / 8 + 1 = 249.
    const int samplesPerBlock = (kBlockAlign - 4 * channels) * 8 / (4 * channels) + 1;
    std::string fmt = FormatHead(0x11, channels, rate, rate * kBlockAlign / samplesPerBlock, kBlockAlign, 4);
    // The size of the extra fields: only the 2-byte samples per block follows.
    Put16(fmt, 2);
    Put16(fmt, samplesPerBlock);
    std::string data;
    for (int block = 0; block < blocks; ++block) {
        // Per channel: the first sample, the step index and a reserved byte.
        for (int channel = 0; channel < channels; ++channel) {
            Put16(data, 0);
            data.push_back(char(20));
            data.push_back('\0');
        }
        for (int i = 4 * channels; i < kBlockAlign; ++i)
            data.push_back(NibblePair(i));
    }
    return Riff(fmt, blocks * samplesPerBlock, data);
}

std::string MsAdpcmWave(int channels, int rate, int blocks)
{
    // The header takes 7 bytes a channel and holds two samples: mono gives 249 * 8 / 4 + 2 = 500,
    // stereo 242 * 8 / 8 + 2 = 244.
    const int samplesPerBlock = (kBlockAlign - 7 * channels) * 8 / (4 * channels) + 2;
    std::string fmt = FormatHead(2, channels, rate, rate * kBlockAlign / samplesPerBlock, kBlockAlign, 4);
    constexpr int kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    // The extra fields are two 2-byte numbers and seven pairs of 4 bytes, 32 bytes in all.
    Put16(fmt, 4 + 4 * 7);
    Put16(fmt, samplesPerBlock);
    Put16(fmt, 7);
    for (const auto& pair : kCoefficients) {
        Put16(fmt, pair[0]);
        Put16(fmt, pair[1]);
    }
    std::string data;
    // The predictor byte is an index into the coefficient pairs written above: 1 picks 512 and
    // -256.
    for (int block = 0; block < blocks; ++block) {
        // Each field for every channel in turn: predictor, delta, second and first sample.
        for (int channel = 0; channel < channels; ++channel)
            data.push_back(char(1));
        for (int channel = 0; channel < channels; ++channel)
            Put16(data, 64);
        for (int field = 0; field < 2; ++field)
            for (int channel = 0; channel < channels; ++channel)
                Put16(data, 0);
        for (int i = 7 * channels; i < kBlockAlign; ++i)
            data.push_back(NibblePair(i));
    }
    return Riff(fmt, blocks * samplesPerBlock, data);
}

} // namespace hosttest
