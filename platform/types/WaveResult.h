#pragma once
// How an operation on the wave-audio device ended; the layer turns a failure into the device's
// error text. Shared by the hosts, which play waves, and the layer above them.

namespace host {

enum class WaveResult { Done, FileNotFound, CannotPlay, NoDevice };

} // namespace host
