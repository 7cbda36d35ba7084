// Wave files come from anywhere the user points the player: any bytes, decoded by libsndfile
// behind our virtual I/O. Inputs are bounded at 1 MiB (-max_len in scripts/fuzz would also do):
// larger ones only repeat the decoder's inner loop, and ADPCM's fourfold growth stays within
// libFuzzer's memory limit.
#include "platform/host/desktop/sound/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t(1) << 20))
        return 0;
    host::WaveFile wave;
    const auto status = wave.Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (status != host::WaveFile::Status::Decoded) {
        if (!wave.Samples().empty() || wave.Channels() != 0)
            std::abort();
        return 0;
    }
    if (wave.Channels() < 1 || wave.Channels() > host::WaveFile::kMaxChannels || wave.Rate() < 1
        || wave.Rate() > host::WaveFile::kMaxRate || wave.Samples().empty()
        || wave.Samples().size() % std::size_t(wave.Channels()) != 0)
        std::abort();
    return 0;
}
