#pragma once
// The MCI wave-audio device that the media player drives: one wave open at a time, played,
// paused, stopped and closed, and told when its playing reaches the end (MCI's notify).
#include "platform/types/WaveResult.h"

#include <functional>
#include <string>

namespace win {

// Opens a wave by its DOS path, closing any wave open before.
host::WaveResult MciOpen(const std::string& dosPath);
// Plays the open wave from where it stands.
host::WaveResult MciPlay();
void MciPause();
// Ends the playing and goes back to the start.
void MciStop();
void MciClose();
// Called on the program's thread when the open wave's playing reaches its end; an empty
// handler drops the one set.
void MciNotify(std::function<void()> handler);

} // namespace win
