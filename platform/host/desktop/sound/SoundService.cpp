/*
 * Keeps a connection to the sound server going inside a libpulse main loop, and turns events on it
 * and on stdin into lines for the host. Connect starts a try and arms its deadline; a ready
 * context leads through ListSinks and OnSinkInfo to Report, and the timer then stops. A failure on
 * that path goes to Drop, which tears the context down and arms the same timer for the next
 * Connect. The callbacks run on the one thread that runs the loop, so the state they share needs
 * no lock.
 */
#include "platform/host/desktop/sound/SoundService.h"

#include "platform/host/desktop/PulseProbe.h"

#include <sys/time.h>
#include <unistd.h>

#include <string>

namespace host {

using Clock = std::chrono::steady_clock;

SoundService::SoundService(const PulseLibrary& pa, Clock::time_point start, bool answered)
    : m_pa(pa), m_loop(pa.mainloopNew(), LoopFree{&pa}), m_api(pa.mainloopGetApi(m_loop.get())), m_start(start)
{
    // With 0 already said, Report treats it as the last count: a first listing of 0 prints
    // nothing, one of 2 prints "sinks 2".
    if (answered)
        m_reported = 0;
    m_player = std::make_unique<WavePlayer>(pa, m_api);
    m_input = m_api->io_new(m_api, STDIN_FILENO, PA_IO_EVENT_INPUT, OnInput, this);
}

SoundService::~SoundService()
{
    // The player's streams sit on the context and its defer event on the loop, so it must go
    // before both; m_loop is freed only after this body.
    m_player.reset();
    if (m_context) {
        // Disconnecting moves the context to TERMINATED; with the callback still set, that would
        // run Drop and arm a new timer in the middle of destruction.
        m_pa.contextSetStateCallback(m_context, nullptr, nullptr);
        m_pa.contextDisconnect(m_context);
        m_pa.contextUnref(m_context);
    }
    Disarm();
    m_api->io_free(m_input);
}

int SoundService::Run()
{
    // A failed first try does not end the program: Drop has armed a retry, so the loop runs either
    // way.
    Connect();
    int result = 0;
    m_pa.mainloopRun(m_loop.get(), &result);
    return result;
}

void SoundService::Connect()
{
    // Asked again on every try, so a server that starts later is found by a later retry.
    if (!PulseProbe::ServerMayAnswer())
        return Drop("no sound server socket and none configured");
    m_context = m_pa.contextNew(m_api, "Tessaly");
    if (!m_context)
        return Drop("libpulse made no context");
    m_pa.contextSetStateCallback(m_context, OnContextState, this);
    m_pa.contextSetSubscribeCallback(m_context, OnSubscription, this);
    // No autospawn: following the server must never start one.
    if (m_pa.contextConnect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return Drop("the connection to the sound server failed");
    // The budget runs from the program's start, not from here: if 60 ms have gone, about 140 ms
    // are left. A budget already spent becomes 0, and the timer fires at once.
    const auto firstLeft = std::chrono::ceil<std::chrono::milliseconds>(m_start + kFirstBudget - Clock::now());
    Arm(m_reported ? kTryBudget : std::max(firstLeft, std::chrono::milliseconds(0)));
}

void SoundService::Drop(const char* why)
{
    m_player->SetContext(nullptr);
    if (m_context) {
        // Cleared before the disconnect, whose TERMINATED state would otherwise enter Drop again
        // while the context is being let go.
        m_pa.contextSetStateCallback(m_context, nullptr, nullptr);
        m_pa.contextSetSubscribeCallback(m_context, nullptr, nullptr);
        m_pa.contextDisconnect(m_context);
        m_pa.contextUnref(m_context);
        m_context = nullptr;
    }
    // A query cut off here never reaches its end. If m_listing stayed true, ListSinks on the next
    // connection would only set m_listAgain and never ask.
    m_listing = m_listAgain = false;
    Report(0, why);
    Arm(kRetryInterval);
}

void SoundService::ListSinks()
{
    // One query at a time, because m_counted is shared. However many sink events come meanwhile,
    // they lead to one new query after this one ends.
    if (m_listing) {
        m_listAgain = true;
        return;
    }
    pa_operation* listing = m_pa.contextGetSinkInfoList(m_context, OnSinkInfo, this);
    if (!listing)
        return Drop("the sink query could not be sent");
    // This gives up only our reference; the query goes on and OnSinkInfo is still called.
    m_pa.operationUnref(listing);
    m_listing = true;
    m_counted = 0;
}

void SoundService::Report(unsigned sinks, const char* why)
{
    // The reason goes out only with the first answer. A run of 0, 2, 2, 0 prints "0" with its
    // "why" line, then "sinks 2", nothing, and "sinks 0".
    if (!m_reported) {
        HostChannel::Say(std::to_string(sinks));
        if (why)
            HostChannel::Say(std::string("why ") + why);
    } else if (*m_reported != sinks) {
        HostChannel::Say("sinks " + std::to_string(sinks));
    }
    m_reported = sinks;
}

void SoundService::Arm(std::chrono::milliseconds after)
{
    Disarm();
    timeval when{};
    gettimeofday(&when, nullptr);
    // The loop takes an absolute wall-clock time, with tv_usec below one million: 900000 plus 200
    // ms makes 1100000, carried as one second and 100000.
    const auto micros = std::chrono::microseconds(after).count() + when.tv_usec;
    when.tv_sec += time_t(micros / 1000000);
    when.tv_usec = suseconds_t(micros % 1000000);
    m_timer = m_api->time_new(m_api, &when, OnTimer, this);
}

void SoundService::Disarm()
{
    if (m_timer)
        m_api->time_free(m_timer);
    m_timer = nullptr;
}

void SoundService::OnTimer(pa_mainloop_api*, pa_time_event*, const timeval*, void* data)
{
    auto& service = *static_cast<SoundService*>(data);
    service.Disarm();
    // The timer is disarmed once the sinks are counted, so a context that still exists here has
    // missed its deadline; without one, the retry is due.
    if (service.m_context)
        service.Drop("the sound server did not answer in time");
    else
        service.Connect();
}

void SoundService::OnContextState(pa_context* context, void* data)
{
    auto& service = *static_cast<SoundService*>(data);
    switch (service.m_pa.contextGetState(context)) {
    case PA_CONTEXT_READY: {
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT);
        // Subscribing goes out before the listing, so a sink that comes or goes in between still
        // raises an event.
        if (pa_operation* subscribing = service.m_pa.contextSubscribe(context, mask, nullptr, nullptr))
            service.m_pa.operationUnref(subscribing);
        service.m_player->SetContext(context);
        service.ListSinks();
        break;
    }
    case PA_CONTEXT_FAILED: return service.Drop("the sound server refused or lost the connection");
    case PA_CONTEXT_TERMINATED: return service.Drop("the sound server ended the connection");
    default: break;
    }
}

void SoundService::OnSubscription(pa_context*, pa_subscription_event_type_t type, std::uint32_t, void* data)
{
    auto& service = *static_cast<SoundService*>(data);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // Sink inputs of other programs count too, so the host hears "gone" for streams this player
    // never made.
    if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT && kind == PA_SUBSCRIPTION_EVENT_REMOVE)
        HostChannel::Say("gone");
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind != PA_SUBSCRIPTION_EVENT_CHANGE)
        service.ListSinks();
}

void SoundService::OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto& service = *static_cast<SoundService*>(data);
    // Called with eol 0 for each sink, then once more with a positive eol at the end or a negative
    // one on failure.
    if (eol == 0) {
        service.m_counted += info ? 1 : 0;
        return;
    }
    service.m_listing = false;
    if (eol < 0)
        return service.Drop("the sink query failed");
    // The count may predate the latest change, so it is thrown away unsaid. m_listing is already
    // false, so ListSinks really sends a new query.
    if (service.m_listAgain) {
        service.m_listAgain = false;
        return service.ListSinks();
    }
    // Connected and counted: no timer runs until the connection is lost.
    service.Disarm();
    service.Report(service.m_counted);
}

void SoundService::OnInput(pa_mainloop_api* api, pa_io_event*, int, pa_io_event_flags_t, void* data)
{
    auto& service = *static_cast<SoundService*>(data);
    if (!service.m_channel.Read([&service](std::string_view word, std::string_view argument) {
            service.Command(word, argument);
        }))
        api->quit(api, 0);
}

// Only "open" and "play" are answered with a line at once; an unknown word is ignored.
void SoundService::Command(std::string_view word, std::string_view argument)
{
    WavePlayer& player = *m_player;
    if (word == "open")
        HostChannel::Say(player.Open(std::string(argument)));
    else if (word == "play")
        HostChannel::Say(player.Play());
    else if (word == "pause")
        player.Pause();
    else if (word == "stop")
        player.Stop();
    else if (word == "close")
        player.Close();
    else if (word == "event")
        player.PlayEvent(std::string(argument));
}

} // namespace host
