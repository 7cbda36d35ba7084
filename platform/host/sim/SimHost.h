#pragma once
// The simulated machine for tests, made of one sim class per role: every answer is scripted,
// every effect recorded, and message boxes are answered at once instead of blocking. The
// scripting calls below forward to the roles, which tests may also reach through the role
// accessors.
#include "platform/host/Host.h"
#include "platform/host/HostEventRelay.h"
#include "platform/host/sim/SimParameters.h"
#include "platform/host/sim/SimProcesses.h"
#include "platform/host/sim/SimSound.h"
#include "platform/host/sim/SimSystem.h"
#include "platform/host/sim/SimWindows.h"

namespace host {

class SimHost : public Host {
public:
    using WaveState = SimSound::WaveState;

    SimHost();

    SimWindows& Windows() override;
    SimSystem& System() override;
    SimParameters& Parameters() override;
    SimProcesses& Programs() override;
    SimSound& Audio() override;
    void SetEvents(HostEvents* events) override;

    // Windows and input (SimWindows).
    void RefuseHook(int idHook, bool refuse);
    void InjectMouseMove(int x, int y);
    void InjectInput(win::UINT message, int x, int y);
    void AddWindow(const SimWindow& window);
    void SetActiveWindow(win::HWND hwnd);
    const std::vector<RecordedWindowRequest>& WindowRequests() const;
    bool StaysOnTop(QWidget* widget) const;
    const std::map<win::HWND, std::string>& PublishedClasses() const;
    const std::vector<RecordedBox>& Boxes() const;
    void ClearBoxes();

    // Version, screen and clocks (SimSystem).
    void SetVersion(int major, int minor);
    void SetScreenSize(int width, int height);
    void SetTime(int hour, int minute, int second = 0);
    void SetTickCount(win::DWORD ms);

    // System parameters (SimParameters).
    void SetParametersResult(bool result);
    const std::vector<RecordedParameterCall>& ParameterCalls() const;
    void ClearParameterCalls();

    // Processes (SimProcesses).
    void RefuseStarts(bool refuse, int error = EAGAIN);
    const std::vector<RecordedStart>& Starts() const;
    const std::vector<RecordedEntryLaunch>& EntryLaunches() const;
    void SetPreviousInstance(win::HINSTANCE instance);
    bool RequestEnd();

    // Sound (SimSound).
    void SetWaveDevices(win::UINT count);
    const std::string& OpenedWave() const;
    WaveState CurrentWaveState() const;
    void FinishWave();
    void EndOtherSound();
    const std::vector<std::string>& EventWaves() const;
    int EventSoundsChanges() const;

private:
    HostEventRelay m_events;
    SimWindows m_windows;
    SimSystem m_system;
    SimParameters m_parameters;
    SimProcesses m_processes;
    SimSound m_sound;
};

} // namespace host
