/*
 * Models a wave player as a small state machine with no audio behind it. OpenWave leads from
 * Closed to Stopped, PlayWave to Playing, PauseWave to Paused and StopWave back to Stopped.
 * Nothing reaches its end by itself, so a test calls FinishWave to bring that moment about.
 */
#include "platform/host/sim/SimSound.h"

#include "platform/dos/DosNamespace.h"

#include <cstring>
#include <fstream>

namespace host {

SimSound::SimSound(HostEvents& events) : m_events(events) {}

win::UINT SimSound::WaveOutDeviceCount() { return m_waveDevices; }

void SimSound::SetWaveDevices(win::UINT count) { m_waveDevices = count; }

WaveResult SimSound::OpenWave(const std::string& dosPath)
{
    // Closing first means that a failed open leaves no wave at all, not the earlier one.
    CloseWave();
    if (m_waveDevices == 0)
        return WaveResult::NoDevice;
    const auto path = dos::DosNamespace::Current().ToHost(dosPath);
    std::ifstream file;
    if (path)
        file.open(*path, std::ios::binary);
    if (!file)
        return WaveResult::FileNotFound;
    char header[12] = {};
    // Bytes 0 to 3 and 8 to 11 are compared; the size field between them is ignored, and a file
    // shorter than 12 bytes cannot be played.
    if (!file.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return WaveResult::CannotPlay;
    m_openedWave = dosPath;
    m_waveState = WaveState::Stopped;
    return WaveResult::Done;
}

WaveResult SimSound::PlayWave()
{
    if (m_waveState == WaveState::Closed)
        return WaveResult::CannotPlay;
    // Playing from the start reads the file again, as a player streaming it does.
    if (m_waveState == WaveState::Stopped && !dos::DosNamespace::Current().FileExists(m_openedWave))
        return WaveResult::FileNotFound;
    // A paused wave resumes here without the file check.
    m_waveState = WaveState::Playing;
    return WaveResult::Done;
}

void SimSound::PauseWave()
{
    if (m_waveState == WaveState::Playing)
        m_waveState = WaveState::Paused;
}

void SimSound::StopWave()
{
    if (m_waveState != WaveState::Closed)
        m_waveState = WaveState::Stopped;
}

void SimSound::CloseWave()
{
    m_openedWave.clear();
    m_waveState = WaveState::Closed;
}

void SimSound::OnWaveEnd(std::function<void()> handler) { m_waveEnd = std::move(handler); }

void SimSound::PlayEventWave(const std::string& dosPath) { m_eventWaves.push_back(dosPath); }

void SimSound::EventSoundsChanged() { ++m_eventSoundsChanges; }

void SimSound::FinishWave()
{
    if (m_waveState != WaveState::Playing)
        return;
    // Set before the handler runs, so a handler that plays or closes the wave has the last word on
    // the state.
    m_waveState = WaveState::Stopped;
    if (m_waveEnd)
        m_waveEnd();
    m_events.PlaybackEnded();
}

void SimSound::EndOtherSound() { m_events.PlaybackEnded(); }

} // namespace host
