/*
 * Puts a scripted machine together out of one event relay and five role objects, all held by value
 * for the host's whole life. The program under test gets the roles through the virtual accessors,
 * while a test scripts and inspects the same objects through the forwarding calls, so what is set
 * on one side is what the other side reads. Window input and the end of sound travel the opposite
 * way, from those two roles through the relay to the receiver given to SetEvents.
 */
#include "platform/host/sim/SimHost.h"

namespace host {

// Both roles are built with a reference to the relay, which works because m_events is declared
// before them and so is constructed first and destroyed last; moving it below them in the class
// would break that.
SimHost::SimHost() : m_windows(m_events), m_sound(m_events) {}

SimWindows& SimHost::Windows() { return m_windows; }
SimSystem& SimHost::System() { return m_system; }
SimParameters& SimHost::Parameters() { return m_parameters; }
SimProcesses& SimHost::Programs() { return m_processes; }
SimSound& SimHost::Audio() { return m_sound; }
// The roles keep their reference to the relay, so the receiver can be changed here without
// rebuilding them.
void SimHost::SetEvents(HostEvents* events) { m_events.SetTarget(events); }

void SimHost::RefuseHook(int idHook, bool refuse) { m_windows.RefuseHook(idHook, refuse); }
void SimHost::InjectMouseMove(int x, int y) { m_windows.InjectMouseMove(x, y); }
void SimHost::InjectInput(win::UINT message, int x, int y) { m_windows.InjectInput(message, x, y); }
void SimHost::AddWindow(const SimWindow& window) { m_windows.AddWindow(window); }
void SimHost::SetActiveWindow(win::HWND hwnd) { m_windows.SetActiveWindow(hwnd); }
const std::vector<RecordedWindowRequest>& SimHost::WindowRequests() const { return m_windows.WindowRequests(); }
bool SimHost::StaysOnTop(QWidget* widget) const { return m_windows.StaysOnTop(widget); }
const std::map<win::HWND, std::string>& SimHost::PublishedClasses() const { return m_windows.PublishedClasses(); }
const std::vector<RecordedBox>& SimHost::Boxes() const { return m_windows.Boxes(); }
void SimHost::ClearBoxes() { m_windows.ClearBoxes(); }

void SimHost::SetVersion(int major, int minor) { m_system.SetVersion(major, minor); }
void SimHost::SetScreenSize(int width, int height) { m_system.SetScreenSize(width, height); }
void SimHost::SetTime(int hour, int minute, int second) { m_system.SetTime(hour, minute, second); }
void SimHost::SetTickCount(win::DWORD ms) { m_system.SetTickCount(ms); }

void SimHost::SetParametersResult(bool result) { m_parameters.SetParametersResult(result); }
const std::vector<RecordedParameterCall>& SimHost::ParameterCalls() const { return m_parameters.ParameterCalls(); }
void SimHost::ClearParameterCalls() { m_parameters.ClearParameterCalls(); }

void SimHost::RefuseStarts(bool refuse, int error) { m_processes.RefuseStarts(refuse, error); }
const std::vector<RecordedStart>& SimHost::Starts() const { return m_processes.Starts(); }
const std::vector<RecordedEntryLaunch>& SimHost::EntryLaunches() const { return m_processes.EntryLaunches(); }
void SimHost::SetPreviousInstance(win::HINSTANCE instance) { m_processes.SetPreviousInstance(instance); }
bool SimHost::RequestEnd() { return m_processes.RequestEnd(); }

void SimHost::SetWaveDevices(win::UINT count) { m_sound.SetWaveDevices(count); }
const std::string& SimHost::OpenedWave() const { return m_sound.OpenedWave(); }
SimHost::WaveState SimHost::CurrentWaveState() const { return m_sound.CurrentWaveState(); }
void SimHost::FinishWave() { m_sound.FinishWave(); }
void SimHost::EndOtherSound() { m_sound.EndOtherSound(); }
const std::vector<std::string>& SimHost::EventWaves() const { return m_sound.EventWaves(); }
int SimHost::EventSoundsChanges() const { return m_sound.EventSoundsChanges(); }

} // namespace host
