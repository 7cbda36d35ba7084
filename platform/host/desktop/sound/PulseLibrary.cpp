/*
 * Looks up the PulseAudio functions by name at run time and keeps them as function pointers; Load
 * does this once and hands out the same table from then on.
 */
#include "platform/host/desktop/sound/PulseLibrary.h"

namespace host {

// Stops at the first name not found and leaves the later pointers unresolved, so the table may be
// used only after true. A function added to the table needs its lookup here.
bool PulseLibrary::Resolve()
{
    return library.Resolve("pa_mainloop_new", mainloopNew) && library.Resolve("pa_mainloop_free", mainloopFree)
        && library.Resolve("pa_mainloop_get_api", mainloopGetApi) && library.Resolve("pa_mainloop_run", mainloopRun)
        && library.Resolve("pa_context_new", contextNew)
        && library.Resolve("pa_context_set_state_callback", contextSetStateCallback)
        && library.Resolve("pa_context_set_subscribe_callback", contextSetSubscribeCallback)
        && library.Resolve("pa_context_connect", contextConnect)
        && library.Resolve("pa_context_disconnect", contextDisconnect)
        && library.Resolve("pa_context_unref", contextUnref)
        && library.Resolve("pa_context_get_state", contextGetState)
        && library.Resolve("pa_context_get_sink_info_list", contextGetSinkInfoList)
        && library.Resolve("pa_context_subscribe", contextSubscribe)
        && library.Resolve("pa_operation_cancel", operationCancel)
        && library.Resolve("pa_operation_unref", operationUnref)
        && library.Resolve("pa_sample_spec_valid", sampleSpecValid) && library.Resolve("pa_stream_new", streamNew)
        && library.Resolve("pa_stream_set_state_callback", streamSetStateCallback)
        && library.Resolve("pa_stream_set_write_callback", streamSetWriteCallback)
        && library.Resolve("pa_stream_connect_playback", streamConnectPlayback)
        && library.Resolve("pa_stream_get_state", streamGetState) && library.Resolve("pa_stream_write", streamWrite)
        && library.Resolve("pa_stream_drain", streamDrain) && library.Resolve("pa_stream_cork", streamCork)
        && library.Resolve("pa_stream_disconnect", streamDisconnect)
        && library.Resolve("pa_stream_unref", streamUnref);
}

const PulseLibrary* PulseLibrary::Load()
{
    // Never deleted, so the pointers remain usable while other static objects are destroyed at
    // exit.
    static PulseLibrary& pulse = *new PulseLibrary;
    // Runs on the first call only, and a failure is remembered too: later calls give nullptr
    // without another try.
    static const bool loaded = pulse.Resolve();
    return loaded ? &pulse : nullptr;
}

} // namespace host
