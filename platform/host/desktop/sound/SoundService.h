#pragma once
// The sound program's loop: a connection to the sound server that is made again whenever it is
// lost, the sink count (first as the bare number the host waits for, later as "sinks N" when it
// changes), "gone" for each playback stream that leaves the server, and the host's commands to
// the player. Connected and idle it wakes for nothing but the server and the host.
#include "platform/host/desktop/sound/HostChannel.h"
#include "platform/host/desktop/sound/PulseLibrary.h"
#include "platform/host/desktop/sound/WavePlayer.h"

#include <chrono>
#include <memory>
#include <optional>

namespace host {

class SoundService {
public:
    // The first answer is due kFirstBudget after start; later tries are given kTryBudget, one
    // kRetryInterval after the connection was lost or refused.
    static constexpr std::chrono::milliseconds kFirstBudget{200};
    static constexpr std::chrono::milliseconds kTryBudget{2000};
    static constexpr std::chrono::milliseconds kRetryInterval{2000};

    // answered: the first answer is already out.
    SoundService(const PulseLibrary& pa, std::chrono::steady_clock::time_point start, bool answered);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // Until stdin ends.
    int Run();

private:
    void Connect();
    void Drop(const char* why);
    void ListSinks();
    void Report(unsigned sinks, const char* why = nullptr);
    void Arm(std::chrono::milliseconds after);
    void Disarm();
    void Command(std::string_view word, std::string_view argument);
    static void OnTimer(pa_mainloop_api* api, pa_time_event* event, const timeval* when, void* data);
    static void OnContextState(pa_context* context, void* data);
    static void OnSubscription(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* data);
    static void OnSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* data);
    static void OnInput(pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* data);

    struct LoopFree {
        const PulseLibrary* pa;
        void operator()(pa_mainloop* loop) const { pa->mainloopFree(loop); }
    };

    const PulseLibrary& m_pa;
    std::unique_ptr<pa_mainloop, LoopFree> m_loop;
    pa_mainloop_api* m_api;
    std::chrono::steady_clock::time_point m_start;
    pa_context* m_context = nullptr;
    // While connecting: the try's deadline; while disconnected: the next try.
    pa_time_event* m_timer = nullptr;
    pa_io_event* m_input = nullptr;
    HostChannel m_channel;
    // The count last said; none before the first answer.
    std::optional<unsigned> m_reported;
    bool m_listing = false;
    bool m_listAgain = false;
    unsigned m_counted = 0;
    std::unique_ptr<WavePlayer> m_player;
};

} // namespace host
