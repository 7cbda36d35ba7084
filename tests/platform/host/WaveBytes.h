#pragma once
// Wave files made byte by byte in the RIFF layout: a fmt chunk with the format's tag and extra
// fields, a fact chunk for the compressed formats, and a data chunk of a tone.
#include <string>

namespace hosttest {

// PCM (tag 1), 8 or 16 bits.
std::string PcmWave(int bits, int channels, int rate, int frames);
// IMA ADPCM (tag 0x11), 256-byte blocks.
std::string ImaAdpcmWave(int channels, int rate, int blocks);
// MS ADPCM (tag 2) with the seven standard coefficient pairs, 256-byte blocks.
std::string MsAdpcmWave(int channels, int rate, int blocks);

} // namespace hosttest
