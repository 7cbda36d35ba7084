#pragma once
// Whether the desktop's sound server (PulseAudio, or PipeWire's Pulse service) may be reached from
// here, judged by the places its client looks: PULSE_SERVER, the client configuration, the user's
// and the system-wide native sockets. When none exists a connection would fail, so the sound
// program answers 0 at once and looks again at its next try.
namespace host {

class PulseProbe {
public:
    static bool ServerMayAnswer();
};

} // namespace host
