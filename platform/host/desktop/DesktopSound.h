#pragma once
// The desktop host's sound over the tessaly-sound program: its wave devices, the wave-audio
// device's wave and event waves, the end of any playback on the server, and the sound theme
// that mirrors WIN.INI [sounds]. A sound program that ends is started again while an event loop
// runs (with a growing wait while it keeps ending), else at the next sound call.
#include "platform/host/Sound.h"
#include "platform/host/desktop/RestartBackoff.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <sys/types.h>

namespace host {

class HostEvents;
class SoundProgram;

class DesktopSound : public Sound {
public:
    // Takes the sound program already started (nullptr: started at the first sound call); the
    // end of any playback on the server is reported to `events`.
    DesktopSound(std::unique_ptr<SoundProgram> sound, HostEvents& events);
    ~DesktopSound() override;

    // The sound server's sinks as the sound program last told; 0 while no server answers.
    win::UINT WaveOutDeviceCount() override;
    // OpenWave and PlayWave wait at most a second for the sound program's answer.
    WaveResult OpenWave(const std::string& dosPath) override;
    WaveResult PlayWave() override;
    void PauseWave() override;
    void StopWave() override;
    void CloseWave() override;
    void OnWaveEnd(std::function<void()> handler) override;
    void PlayEventWave(const std::string& dosPath) override;
    // Mirrors WIN.INI [sounds] into the desktop's sound theme, once for a run of changes while an
    // event loop runs, at once without one.
    void EventSoundsChanged() override;
    // The sound program's process id; -1 before it starts.
    pid_t SoundProgramPid() const;

private:
    SoundProgram& SoundLink();
    void Listen(SoundProgram& sound);
    // On the UI thread, after the program has ended: its next start after the backoff's wait.
    void SoundProgramEnded();
    void StartAgain();
    void WaveEnded();
    void RunWaveEnd();

    HostEvents& m_events;
    // The context lives in this thread: the end of the wave, heard on the sound program's
    // reading thread, is handed to it to run here.
    std::unique_ptr<QObject> m_context;
    std::function<void()> m_waveEnd;
    // The end heard while no event loop could take it, run at the next sound call.
    std::atomic<bool> m_waveEndPending{false};
    bool m_themePending = false;
    RestartBackoff m_backoff;
    // Declared after what its reading thread reaches, so that it ends first.
    std::unique_ptr<SoundProgram> m_sound;
};

} // namespace host
