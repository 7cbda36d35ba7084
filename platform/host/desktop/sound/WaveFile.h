#pragma once
// A wave decoded into memory as interleaved signed 16-bit samples. The file is read whole (up to
// kMaxFileBytes) and handed to libsndfile through its virtual I/O, so the same path decodes a
// file and bytes given by a test; libsndfile is opened at the first decode.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace host {

class WaveFile {
public:
    // A system sound is seconds long; 32 MiB holds three minutes of CD-quality stereo.
    static constexpr std::size_t kMaxFileBytes = std::size_t(32) << 20;
    // Ten minutes of 48 kHz stereo; ADPCM expands four times, so a capped file stays within it.
    static constexpr std::size_t kMaxSamples = std::size_t(48000) * 2 * 600;
    static constexpr int kMaxChannels = 8;
    static constexpr int kMaxRate = 384000;

    enum class Status { Decoded, FileNotFound, CannotPlay };

    Status Load(const std::filesystem::path& path);
    // Decodes bytes of a WAV container; any other container or a damaged one is CannotPlay.
    Status Decode(std::string_view bytes);

    int Rate() const { return m_rate; }
    int Channels() const { return m_channels; }
    const std::vector<std::int16_t>& Samples() const { return m_samples; }

private:
    int m_rate = 0;
    int m_channels = 0;
    std::vector<std::int16_t> m_samples;
};

} // namespace host
