/*
 * Decodes a WAV into interleaved 16-bit samples, using a libsndfile that is loaded at run time.
 * Load reads the file and passes its bytes to Decode, which lets libsndfile pull them through the
 * callbacks over a Reader and gathers the frames block by block. The results are stored only after
 * the whole decode has succeeded, so a failed Decode leaves the object empty.
 */
#include "platform/host/desktop/sound/WaveFile.h"

#include "platform/dos/RegularFile.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace host {

namespace {

struct Sndfile {
    Sndfile()
    {
        m_loaded = library.Resolve("sf_open_virtual", openVirtual) && library.Resolve("sf_readf_short", readfShort)
            && library.Resolve("sf_close", close);
    }
    bool Loaded() const { return m_loaded; }

    SharedLibrary library{"libsndfile.so.1"};
    decltype(&sf_open_virtual) openVirtual = nullptr;
    decltype(&sf_readf_short) readfShort = nullptr;
    decltype(&sf_close) close = nullptr;

private:
    bool m_loaded = false;
};

const Sndfile& LoadSndfile()
{
    // Never destroyed, so sf_close stays callable however late a file is closed. The load is tried
    // once, and a failure holds for the life of the process.
    static const Sndfile& sndfile = *new Sndfile;
    return sndfile;
}

// The bytes libsndfile reads through its virtual I/O.
struct Reader {
    std::string_view bytes;
    // Stays between 0 and the size of bytes; Seek and Read both keep it there and rely on it.
    sf_count_t at = 0;
};

sf_count_t Length(void* data) { return sf_count_t(static_cast<Reader*>(data)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* data)
{
    auto& reader = *static_cast<Reader*>(data);
    const sf_count_t size = sf_count_t(reader.bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? reader.at : whence == SEEK_END ? size : 0;
    // Compared without adding first, so a huge offset cannot overflow. With size 100 and at 40,
    // SEEK_CUR takes -40 to 60: 60 lands on the end, 61 gives -1.
    if (offset < -base || offset > size - base)
        return -1;
    reader.at = base + offset;
    return reader.at;
}

sf_count_t Read(void* buffer, sf_count_t count, void* data)
{
    auto& reader = *static_cast<Reader*>(data);
    const sf_count_t size = sf_count_t(reader.bytes.size());
    // At 90 of 100 bytes, a request for 32 gives 10, and the next gives 0.
    const sf_count_t got = std::clamp<sf_count_t>(count, 0, size - reader.at);
    std::memcpy(buffer, reader.bytes.data() + reader.at, std::size_t(got));
    reader.at += got;
    return got;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* data) { return static_cast<Reader*>(data)->at; }

struct SndfileClose {
    void operator()(SNDFILE* file) const { LoadSndfile().close(file); }
};

bool IsWavContainer(int format)
{
    // The format also carries sample encoding and byte order; the mask leaves the container alone.
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX;
}

} // namespace

WaveFile::Status WaveFile::Load(const std::filesystem::path& path)
{
    dos::RegularFile file = dos::RegularFile::Open(path);
    if (!file.IsOpen())
        return Status::FileNotFound;
    const auto bytes = file.ReadAll(kMaxFileBytes);
    return bytes ? Decode(*bytes) : Status::CannotPlay;
}

WaveFile::Status WaveFile::Decode(std::string_view bytes)
{
    m_rate = m_channels = 0;
    m_samples.clear();
    const Sndfile& sndfile = LoadSndfile();
    if (!sndfile.Loaded() || bytes.size() > kMaxFileBytes)
        return Status::CannotPlay;
    Reader reader{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    // reader and io are declared before file, so they outlive it and are still there when sf_close
    // runs.
    std::unique_ptr<SNDFILE, SndfileClose> file(sndfile.openVirtual(&io, SFM_READ, &info, &reader));
    if (!file || !IsWavContainer(info.format) || info.channels < 1 || info.channels > kMaxChannels
        || info.samplerate < 1 || info.samplerate > kMaxRate)
        return Status::CannotPlay;
    const auto channels = std::size_t(info.channels);
    std::vector<std::int16_t> samples;
    constexpr sf_count_t kFramesAtOnce = 4096;
    for (;;) {
        const std::size_t at = samples.size();
        // Tested before each block, so memory passes the limit by less than one block; a wave that
        // reaches kMaxSamples is refused even if it ends there.
        if (at >= kMaxSamples)
            return Status::CannotPlay;
        samples.resize(at + std::size_t(kFramesAtOnce) * channels);
        // Counts are in frames, not samples: a full stereo block is 4096 frames or 8192 samples,
        // and a last one of 100 frames keeps 200.
        const sf_count_t got = sndfile.readfShort(file.get(), samples.data() + at, kFramesAtOnce);
        samples.resize(at + std::size_t(std::max<sf_count_t>(got, 0)) * channels);
        if (got <= 0)
            break;
    }
    if (samples.empty())
        return Status::CannotPlay;
    m_rate = info.samplerate;
    m_channels = info.channels;
    m_samples = std::move(samples);
    return Status::Decoded;
}

} // namespace host
