#pragma once
// The host's sound: its wave devices, the one wave of the wave-audio device that the media player
// drives, event sounds played beside it, and the end of playing anywhere on the machine. Whenever
// any playback on the machine ends (this program's or another's), the host posts MM_WOM_DONE as
// a thread message (window 0) to the layer's queue, where the WH_GETMESSAGE chain sees it.
#include "platform/types/WaveResult.h"
#include "platform/types/WinTypes.h"

#include <functional>
#include <string>

namespace host {

class Sound {
public:
    virtual ~Sound() = default;

    // The wave output devices (the sound server's sinks); 0 while no server answers.
    virtual win::UINT WaveOutDeviceCount() = 0;

    // Opens a wave, named by its DOS path, closing any wave open before; nothing stays open when
    // the file is missing or cannot be decoded.
    virtual WaveResult OpenWave(const std::string& dosPath) = 0;
    // Plays the open wave from where it stands: its start after opening, stopping or its end.
    // FileNotFound when its file has gone since it was opened; the wave stays open.
    virtual WaveResult PlayWave() = 0;
    // Holds the playing where it is; PlayWave goes on from there.
    virtual void PauseWave() = 0;
    // Ends the playing and goes back to the start.
    virtual void StopWave() = 0;
    virtual void CloseWave() = 0;
    // Called on the program's thread when the open wave's playing reaches its end.
    virtual void OnWaveEnd(std::function<void()> handler) = 0;

    // Plays a wave once beside the open one, as a message box plays its event's sound; a wave
    // that cannot be played is passed over.
    virtual void PlayEventWave(const std::string& dosPath) = 0;
    // WIN.INI [sounds] has been written; the host follows it where the machine has its own idea
    // of event sounds.
    virtual void EventSoundsChanged() = 0;
};

} // namespace host
