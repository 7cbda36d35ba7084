#pragma once
// The sound program's player: the preview wave that the host opens, plays, pauses, stops and
// closes, and event waves played once beside it, each as a playback stream on the server. Its
// answers are the words the host reads: opened, missing, cannot, nodevice, playing; and "end"
// when the preview has played to its end.
#include "platform/host/desktop/sound/PulseLibrary.h"
#include "platform/host/desktop/sound/WaveFile.h"

#include <list>
#include <memory>
#include <string>

namespace host {

class WavePlayer {
public:
    WavePlayer(const PulseLibrary& pa, pa_mainloop_api* api);
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // A ready connection, or nullptr when it has gone: every stream ends with the old one.
    void SetContext(pa_context* context);

    const char* Open(const std::string& path);
    const char* Play();
    void Pause();
    // Ends the preview's stream; the next Play starts again from the start.
    void Stop();
    void Close();
    void PlayEvent(const std::string& path);

private:
    struct Playback;
    // nullptr when the wave is decoded and the server can play it, else the answer why not.
    const char* Load(const std::string& path, std::shared_ptr<const WaveFile>& wave) const;
    std::unique_ptr<Playback> Start(std::shared_ptr<const WaveFile> wave, bool preview);
    void Release(Playback& playback);
    void ScheduleReap();
    static void OnWritable(pa_stream* stream, std::size_t bytes, void* data);
    static void OnDrained(pa_stream* stream, int success, void* data);
    static void OnStreamState(pa_stream* stream, void* data);
    static void OnReap(pa_mainloop_api* api, pa_defer_event* event, void* data);

    const PulseLibrary& m_pa;
    pa_mainloop_api* m_api;
    pa_context* m_context = nullptr;
    // Streams that ended are let go from the loop, outside the callbacks that end them.
    pa_defer_event* m_reap = nullptr;
    std::string m_path;
    std::shared_ptr<const WaveFile> m_wave;
    std::unique_ptr<Playback> m_preview;
    std::list<std::unique_ptr<Playback>> m_events;
};

} // namespace host
