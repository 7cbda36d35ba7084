#pragma once
// The simulated machine's sound: scripted wave devices, a wave that opens when its file is a
// RIFF WAVE file and plays while the file is there, nothing heard; event waves are recorded and
// the end of playing is reported when a test says so.
#include "platform/host/HostEvents.h"
#include "platform/host/Sound.h"

#include <vector>

namespace host {

class SimSound : public Sound {
public:
    enum class WaveState { Closed, Stopped, Playing, Paused };

    // The end of playing is reported to `events`.
    explicit SimSound(HostEvents& events);

    // As SetWaveDevices scripted it; one at first.
    win::UINT WaveOutDeviceCount() override;
    // Opens a wave whose file exists and begins as a RIFF WAVE file.
    WaveResult OpenWave(const std::string& dosPath) override;
    // Plays from its start only while its file is still there.
    WaveResult PlayWave() override;
    void PauseWave() override;
    void StopWave() override;
    void CloseWave() override;
    void OnWaveEnd(std::function<void()> handler) override;
    // Recorded in EventWaves.
    void PlayEventWave(const std::string& dosPath) override;
    // Counted in EventSoundsChanges.
    void EventSoundsChanged() override;

    void SetWaveDevices(win::UINT count);
    // The open wave's DOS path (empty when none) and whether it is playing or held.
    const std::string& OpenedWave() const { return m_openedWave; }
    WaveState CurrentWaveState() const { return m_waveState; }
    // The open wave plays to its end: its end handler runs and the end of playing is reported.
    void FinishWave();
    // Another program's sound ends: the end of playing is reported.
    void EndOtherSound();
    const std::vector<std::string>& EventWaves() const { return m_eventWaves; }
    int EventSoundsChanges() const { return m_eventSoundsChanges; }

private:
    HostEvents& m_events;
    win::UINT m_waveDevices = 1;
    std::string m_openedWave;
    WaveState m_waveState = WaveState::Closed;
    std::function<void()> m_waveEnd;
    std::vector<std::string> m_eventWaves;
    int m_eventSoundsChanges = 0;
};

} // namespace host
