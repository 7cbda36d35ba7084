#pragma once
// The simulated machine for tests: every answer is scripted, every effect recorded, and
// message boxes are answered at once instead of blocking.
#include "platform/host/AllRolesHost.h"

#include <cerrno>
#include <map>
#include <vector>

namespace host {

struct RecordedStart {
    std::vector<std::string> argv;
    std::filesystem::path directory;
    std::filesystem::path module;
};

struct RecordedEntryLaunch {
    std::filesystem::path entry;
    std::vector<std::string> arguments;
};

// A window of another program on the simulated machine.
struct SimWindow {
    win::HWND hwnd = 0;
    win::HINSTANCE instance = 0;
    std::string className;
    bool iconic = false;
    std::string module; // DOS path of its program module
};

enum class WindowRequest { Restore, Raise };

struct RecordedWindowRequest {
    WindowRequest request;
    win::HWND hwnd;
};

struct RecordedParameterCall {
    win::UINT action = 0;
    win::UINT uiParam = 0;
    std::string path;
    win::UINT flags = 0;
    bool operator==(const RecordedParameterCall&) const = default;
};

struct RecordedBox {
    BoxKind kind;
    std::string caption;
    std::string text;
};

class SimHost : public AllRolesHost {
public:
    // Own windows get made-up handles; other programs' windows are those of AddWindow.
    win::HWND NativeWindow(QWidget* widget) override;
    void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) override;
    void SetStayOnTop(QWidget* widget, bool onTop) override { m_stayOnTop[widget] = onTop; }
    // The widget's own idea of its place: no window manager moves it.
    QPoint WindowPlace(QWidget* widget) override;
    std::vector<win::HWND> TopLevelWindows() override;
    std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) override;
    std::optional<std::string> WindowClassName(win::HWND hwnd) override;
    bool WindowIconic(win::HWND hwnd) override;
    win::HWND ActiveWindow() override { return m_activeWindow; }
    int WindowModule(win::HWND hwnd, char* buffer, int size) override;
    // Recorded in WindowRequests; a restored window is no longer iconic.
    bool RestoreWindow(win::HWND hwnd) override;
    bool RaiseWindow(win::HWND hwnd) override;
    bool AcceptsHook(int idHook) override;
    // Recorded and answered at once.
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) override
    {
        m_boxes.push_back({kind, caption, text});
    }

    win::DWORD Version() override { return m_version; }
    int ScreenWidth() override { return m_screenWidth; }
    int ScreenHeight() override { return m_screenHeight; }
    win::SYSTEMTIME LocalTime() override { return m_time; }
    win::DWORD TickCount() override { return m_tickCount; }

    bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags) override
    {
        m_parameterCalls.push_back({action, uiParam, path, flags});
        return m_parametersResult;
    }

    win::HINSTANCE CurrentInstance() override { return m_instance; }
    win::HINSTANCE PreviousInstance() override { return m_previousInstance; }
    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                     const std::filesystem::path& module) override;
    bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) override;
    void OnEndRequest(std::function<void()> handler) override { m_endRequest = std::move(handler); }

    win::UINT WaveOutDeviceCount() override { return m_waveDevices; }
    // A wave opens when its file exists and begins as a RIFF WAVE file, and plays from its start
    // while the file is still there; nothing is heard.
    WaveResult OpenWave(const std::string& dosPath) override;
    WaveResult PlayWave() override;
    void PauseWave() override;
    void StopWave() override;
    void CloseWave() override;
    void OnWaveEnd(std::function<void()> handler) override { m_waveEnd = std::move(handler); }
    // Recorded in EventWaves.
    void PlayEventWave(const std::string& dosPath) override { m_eventWaves.push_back(dosPath); }
    void EventSoundsChanged() override { ++m_eventSoundsChanges; }

    void SetVersion(int major, int minor);
    void SetWaveDevices(win::UINT count) { m_waveDevices = count; }
    void SetScreenSize(int width, int height);
    void SetTime(int hour, int minute, int second = 0);
    void SetTickCount(win::DWORD ms) { m_tickCount = ms; }
    // Makes SetWindowsHookEx fail for this hook kind until allowed again.
    void RefuseHook(int idHook, bool refuse);

    // Feeds one pointer move through the journal-record chain, as the desktop's input would.
    void InjectMouseMove(int x, int y);
    // Feeds any input message through the journal-record chain.
    void InjectInput(win::UINT message, int x, int y);

    // Started programs and desktop entries are recorded; they succeed (programs with made-up
    // process ids) unless refused, which fails them with the given errno.
    void RefuseStarts(bool refuse, int error = EAGAIN)
    {
        m_refuseStarts = refuse;
        m_startError = error;
    }
    const std::vector<RecordedStart>& Starts() const { return m_starts; }
    const std::vector<RecordedEntryLaunch>& EntryLaunches() const { return m_entryLaunches; }

    void SetPreviousInstance(win::HINSTANCE instance) { m_previousInstance = instance; }
    // Other programs' windows, in the order the machine enumerates them.
    void AddWindow(const SimWindow& window) { m_windows.push_back(window); }
    // The active window: one of AddWindow's, one of this program's, or 0 for none.
    void SetActiveWindow(win::HWND hwnd) { m_activeWindow = hwnd; }
    const std::vector<RecordedWindowRequest>& WindowRequests() const { return m_windowRequests; }
    // Whether the widget was last made a stay-on-top window.
    bool StaysOnTop(QWidget* widget) const;
    const std::map<win::HWND, std::string>& PublishedClasses() const { return m_publishedClasses; }

    // SystemParametersInfo calls are recorded in order and answer with the scripted result.
    void SetParametersResult(bool result) { m_parametersResult = result; }
    const std::vector<RecordedParameterCall>& ParameterCalls() const { return m_parameterCalls; }
    void ClearParameterCalls() { m_parameterCalls.clear(); }

    // The machine asks the program to end, as a session's end or SIGTERM would; false when the
    // program listens for no such request.
    bool RequestEnd();

    // The open wave's DOS path (empty when none) and whether it is playing or held.
    const std::string& OpenedWave() const { return m_openedWave; }
    enum class WaveState { Closed, Stopped, Playing, Paused };
    WaveState CurrentWaveState() const { return m_waveState; }
    // The open wave plays to its end: its end handler runs and the end of playing is posted.
    void FinishWave();
    // Another program's sound ends: the end of playing is posted.
    void EndOtherSound();
    const std::vector<std::string>& EventWaves() const { return m_eventWaves; }
    int EventSoundsChanges() const { return m_eventSoundsChanges; }

    const std::vector<RecordedBox>& Boxes() const { return m_boxes; }
    void ClearBoxes() { m_boxes.clear(); }

private:
    win::DWORD m_version = 0x0A03;
    win::UINT m_waveDevices = 1;
    std::string m_openedWave;
    WaveState m_waveState = WaveState::Closed;
    std::function<void()> m_waveEnd;
    std::vector<std::string> m_eventWaves;
    int m_eventSoundsChanges = 0;
    int m_screenWidth = 640;
    int m_screenHeight = 480;
    win::SYSTEMTIME m_time{1993, 4, 1, 1, 12, 0, 0, 0};
    win::DWORD m_tickCount = 0;
    bool m_refuseJournal = false;
    bool m_refuseGetMessage = false;
    win::HINSTANCE m_instance = 0x1000;
    win::HINSTANCE m_previousInstance = 0;
    win::HWND m_nextHandle = 0x100;
    win::HWND m_activeWindow = 0;
    std::map<QWidget*, win::HWND> m_ownHandles;
    std::map<win::HWND, std::string> m_publishedClasses;
    std::map<QWidget*, bool> m_stayOnTop;
    std::vector<SimWindow> m_windows;
    std::vector<RecordedWindowRequest> m_windowRequests;
    bool m_refuseStarts = false;
    int m_startError = 0;
    std::vector<RecordedEntryLaunch> m_entryLaunches;
    int m_nextPid = 1000;
    std::vector<RecordedStart> m_starts;
    bool m_parametersResult = true;
    std::vector<RecordedParameterCall> m_parameterCalls;
    std::vector<RecordedBox> m_boxes;
    std::function<void()> m_endRequest;
};

} // namespace host
