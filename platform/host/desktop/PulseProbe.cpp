#include "platform/host/desktop/PulseProbe.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

struct ProbeState {
    pa_context_state_t context = PA_CONTEXT_UNCONNECTED;
    bool listed = false;
    bool listFailed = false;
    unsigned sinks = 0;
};

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};

struct ContextRelease {
    void operator()(pa_context* context) const
    {
        // Disconnecting reports a state change; the probe's state must not be touched after this.
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};

struct OperationRelease {
    void operator()(pa_operation* operation) const
    {
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
};

void OnContextState(pa_context* context, void* data)
{
    static_cast<ProbeState*>(data)->context = pa_context_get_state(context);
}

void OnSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto& state = *static_cast<ProbeState*>(data);
    if (eol < 0)
        state.listFailed = true;
    if (eol != 0)
        state.listed = true;
    else if (info)
        ++state.sinks;
}

// Runs the loop until done() holds; false when the deadline passes first or the loop fails.
template <typename Done>
bool RunUntil(pa_mainloop* loop, Clock::time_point deadline, Done done)
{
    while (!done()) {
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        const int timeout = int(std::min<long long>(left.count(), std::numeric_limits<int>::max()));
        if (pa_mainloop_prepare(loop, timeout) < 0 || pa_mainloop_poll(loop) < 0
            || pa_mainloop_dispatch(loop) < 0)
            return false;
    }
    return true;
}

} // namespace

win::UINT PulseProbe::CountSinks(std::chrono::milliseconds budget)
{
    const auto deadline = Clock::now() + budget;
    // Declared before the pa objects so that it outlives every callback they may still make.
    ProbeState state;

    std::unique_ptr<pa_mainloop, MainloopFree> loop(pa_mainloop_new());
    if (!loop)
        return 0;
    std::unique_ptr<pa_context, ContextRelease> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Tessaly"));
    if (!context)
        return 0;
    pa_context_set_state_callback(context.get(), OnContextState, &state);
    // No autospawn: asking for the device count must never start a sound server.
    if (pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return 0;

    const bool settled = RunUntil(loop.get(), deadline, [&] {
        return state.context == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state.context);
    });
    if (!settled || state.context != PA_CONTEXT_READY)
        return 0;

    std::unique_ptr<pa_operation, OperationRelease> listing(
        pa_context_get_sink_info_list(context.get(), OnSinkInfo, &state));
    if (!listing)
        return 0;
    const bool listed = RunUntil(loop.get(), deadline, [&] {
        return state.listed || !PA_CONTEXT_IS_GOOD(state.context);
    });
    if (!listed || !state.listed || state.listFailed)
        return 0;
    return win::UINT(std::min<unsigned>(state.sinks, std::numeric_limits<win::UINT>::max()));
}

} // namespace host
