/*
 * Plays decoded waves as streams on a context that the owner lends through SetContext. Start
 * creates a stream, OnWritable feeds it from memory as the server asks, and a drain after the last
 * byte tells when it has been heard. Stream callbacks only mark a playback done and wake OnReap,
 * which releases it later from the loop. Release must run before a Playback with a stream is
 * destroyed, since its destructor frees nothing in libpulse.
 */
#include "platform/host/desktop/sound/WavePlayer.h"

#include "platform/host/desktop/sound/HostChannel.h"

#include <algorithm>
#include <filesystem>

namespace host {

// Its address is the data pointer of the stream's callbacks, so it is kept on the heap and must
// not move or die while the stream has them.
struct WavePlayer::Playback {
    WavePlayer* player;
    // Shared, so an event's samples live as long as its stream does.
    std::shared_ptr<const WaveFile> wave;
    bool preview;
    pa_stream* stream = nullptr;
    pa_operation* drain = nullptr;
    // In bytes, not samples, like the sizes libpulse passes.
    std::size_t written = 0;
    bool corked = false;
    bool done = false;
};

namespace {

pa_sample_spec SpecOf(const WaveFile& wave)
{
    return {PA_SAMPLE_S16NE, std::uint32_t(wave.Rate()), std::uint8_t(wave.Channels())};
}

} // namespace

WavePlayer::WavePlayer(const PulseLibrary& pa, pa_mainloop_api* api)
    : m_pa(pa), m_api(api), m_reap(api->defer_new(api, OnReap, this))
{
    // A new defer event is enabled and would run on every turn of the loop; it stays off until
    // ScheduleReap.
    m_api->defer_enable(m_reap, 0);
}

WavePlayer::~WavePlayer()
{
    // Ends the streams while their context still exists, so the owner must destroy the player
    // before the context and the loop.
    SetContext(nullptr);
    m_api->defer_free(m_reap);
}

// The opened wave and its path are kept, so after a reconnect Play works without a new Open, from
// the start.
void WavePlayer::SetContext(pa_context* context)
{
    if (m_preview)
        Release(*m_preview);
    m_preview.reset();
    for (auto& event : m_events)
        Release(*event);
    m_events.clear();
    m_context = context;
}

const char* WavePlayer::Load(const std::string& path, std::shared_ptr<const WaveFile>& wave) const
{
    auto loaded = std::make_shared<WaveFile>();
    switch (loaded->Load(path)) {
    case WaveFile::Status::FileNotFound: return "missing";
    case WaveFile::Status::CannotPlay: return "cannot";
    case WaveFile::Status::Decoded: break;
    }
    const pa_sample_spec spec = SpecOf(*loaded);
    if (!m_pa.sampleSpecValid(&spec))
        return "cannot";
    wave = std::move(loaded);
    return nullptr;
}

const char* WavePlayer::Open(const std::string& path)
{
    // The old wave goes even if the new one fails; a Play after a failed Open answers "cannot".
    Close();
    if (!m_context)
        return "nodevice";
    if (const char* failure = Load(path, m_wave))
        return failure;
    m_path = path;
    return "opened";
}

const char* WavePlayer::Play()
{
    if (!m_wave)
        return "cannot";
    if (!m_context)
        return "nodevice";
    // Play never restarts a running preview: a paused one goes on where it stopped, and one
    // already playing is only confirmed.
    if (m_preview && !m_preview->done) {
        if (m_preview->corked) {
            m_preview->corked = false;
            if (pa_operation* operation = m_pa.streamCork(m_preview->stream, 0, nullptr, nullptr))
                m_pa.operationUnref(operation);
        }
        return "playing";
    }
    // The wave is in memory, but a file gone since it was opened is gone for the player too.
    std::error_code error;
    if (!std::filesystem::exists(m_path, error))
        return "missing";
    // A preview that is done may still wait for OnReap, so its stream is let go here before the
    // pointer is replaced.
    if (m_preview)
        Release(*m_preview);
    m_preview = Start(m_wave, true);
    return m_preview ? "playing" : "cannot";
}

void WavePlayer::Pause()
{
    if (!m_preview || m_preview->done || m_preview->corked)
        return;
    m_preview->corked = true;
    if (pa_operation* operation = m_pa.streamCork(m_preview->stream, 1, nullptr, nullptr))
        m_pa.operationUnref(operation);
}

void WavePlayer::Stop()
{
    if (m_preview)
        Release(*m_preview);
    m_preview.reset();
}

void WavePlayer::Close()
{
    Stop();
    m_wave.reset();
    m_path.clear();
}

void WavePlayer::PlayEvent(const std::string& path)
{
    std::shared_ptr<const WaveFile> wave;
    // Load returns a reason on failure, so a non-null result ends the call; the host gets no
    // answer for event sounds.
    if (!m_context || Load(path, wave))
        return;
    if (auto playback = Start(std::move(wave), false))
        m_events.push_back(std::move(playback));
}

std::unique_ptr<WavePlayer::Playback> WavePlayer::Start(std::shared_ptr<const WaveFile> wave, bool preview)
{
    const pa_sample_spec spec = SpecOf(*wave);
    auto playback = std::make_unique<Playback>(Playback{this, std::move(wave), preview});
    playback->stream = m_pa.streamNew(m_context, preview ? "Preview" : "Event sound", &spec, nullptr);
    if (!playback->stream)
        return nullptr;
    // Callbacks are set before connecting, so no state change or first request for data is missed.
    m_pa.streamSetStateCallback(playback->stream, OnStreamState, playback.get());
    m_pa.streamSetWriteCallback(playback->stream, OnWritable, playback.get());
    // A fifth of a second ahead: the end is heard soon after the last sample is played.
    const auto bytesAhead = std::uint32_t(spec.rate / 5 * spec.channels * sizeof(std::int16_t));
    // Only the target length is set; -1 leaves the rest to the server. At 44100 Hz stereo it is
    // 44100 / 5 * 2 * 2 = 35280 bytes.
    const pa_buffer_attr buffer{std::uint32_t(-1), bytesAhead, std::uint32_t(-1), std::uint32_t(-1), std::uint32_t(-1)};
    if (m_pa.streamConnectPlayback(playback->stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
        Release(*playback);
        return nullptr;
    }
    return playback;
}

void WavePlayer::Release(Playback& playback)
{
    // Cancelled first, so OnDrained cannot run on a playback that is about to go; a stopped
    // preview therefore says no "end".
    if (playback.drain) {
        m_pa.operationCancel(playback.drain);
        m_pa.operationUnref(playback.drain);
        playback.drain = nullptr;
    }
    if (!playback.stream)
        return;
    // Disconnecting changes the stream's state, so the callbacks are removed first, or
    // OnStreamState would mark and schedule a playback already being released.
    m_pa.streamSetStateCallback(playback.stream, nullptr, nullptr);
    m_pa.streamSetWriteCallback(playback.stream, nullptr, nullptr);
    m_pa.streamDisconnect(playback.stream);
    m_pa.streamUnref(playback.stream);
    playback.stream = nullptr;
}

void WavePlayer::ScheduleReap() { m_api->defer_enable(m_reap, 1); }

void WavePlayer::OnWritable(pa_stream* stream, std::size_t bytes, void* data)
{
    auto& playback = *static_cast<Playback*>(data);
    const auto& samples = playback.wave->Samples();
    const std::size_t total = samples.size() * sizeof samples[0];
    // With 10000 bytes in all and 8000 written, a request for 4096 gets the last 2000, and the
    // drain follows in the same call.
    const std::size_t now = std::min(bytes, total - playback.written);
    const PulseLibrary& pa = playback.player->m_pa;
    if (now > 0) {
        // Without a free callback libpulse copies the data, so the samples need not outlast the
        // call for its sake.
        pa.streamWrite(stream, reinterpret_cast<const char*>(samples.data()) + playback.written, now, nullptr, 0,
                       PA_SEEK_RELATIVE);
        playback.written += now;
    }
    // A request that comes while a drain is pending must not start a second one, which would
    // overwrite the pointer to the first.
    if (playback.written == total && !playback.drain)
        playback.drain = pa.streamDrain(stream, OnDrained, data);
}

void WavePlayer::OnDrained(pa_stream*, int success, void* data)
{
    auto& playback = *static_cast<Playback*>(data);
    playback.player->m_pa.operationUnref(playback.drain);
    playback.drain = nullptr;
    if (!success)
        return;
    // Set before the reap is scheduled, because OnReap releases only playbacks marked done.
    playback.done = true;
    if (playback.preview)
        HostChannel::Say("end");
    playback.player->ScheduleReap();
}

void WavePlayer::OnStreamState(pa_stream* stream, void* data)
{
    auto& playback = *static_cast<Playback*>(data);
    const pa_stream_state_t state = playback.player->m_pa.streamGetState(stream);
    // Reached when the server refuses or ends the stream; the preview is then let go without an
    // "end" line.
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        playback.done = true;
        playback.player->ScheduleReap();
    }
}

void WavePlayer::OnReap(pa_mainloop_api* api, pa_defer_event* event, void* data)
{
    auto& player = *static_cast<WavePlayer*>(data);
    // Switched off again first, so one ScheduleReap gives one pass; that pass clears every
    // playback done by then.
    api->defer_enable(event, 0);
    if (player.m_preview && player.m_preview->done) {
        player.Release(*player.m_preview);
        player.m_preview.reset();
    }
    std::erase_if(player.m_events, [&player](const std::unique_ptr<Playback>& event) {
        // Released before erase_if destroys the element, while the Playback still holds its
        // stream.
        if (event->done)
            player.Release(*event);
        return event->done;
    });
}

} // namespace host
