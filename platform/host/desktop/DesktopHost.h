#pragma once
// The real Linux desktop under X11: the sound server through libpulse, the screen through Qt
// (or Xlib when no Qt application runs), the system clocks and Qt message boxes.
#include "platform/host/AllRolesHost.h"
#include "platform/host/desktop/SessionBusWarmUp.h"
#include "platform/host/desktop/SoundProgram.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace host {

class DesktopWallpaper;
class SaverService;
class InstanceLock;
class TerminationWatch;
class X11Session;

class DesktopHost : public AllRolesHost {
public:
    // Starts the sound program at the first sound call.
    DesktopHost();
    // Takes the sound program already started, whose first sink count it waits for when first
    // asked: the program starts it while it makes its windows.
    explicit DesktopHost(std::unique_ptr<SoundProgram> sound);
    ~DesktopHost() override;

    // The sound program, started now so that its count of sinks is in by the time it is asked.
    static std::unique_ptr<SoundProgram> CountWaveDevicesAhead();

    // The window side over X11 (DesktopWindows.cpp); without an X display every answer is empty.
    win::HWND NativeWindow(QWidget* widget) override;
    void PublishWindow(win::HWND hwnd, const std::string& className, bool iconic) override;
    void SetStayOnTop(QWidget* widget, bool onTop) override;
    // Asked of the X server; once the display is gone, the place it last gave or told of.
    QPoint WindowPlace(QWidget* widget) override;
    std::vector<win::HWND> TopLevelWindows() override;
    std::optional<win::HINSTANCE> WindowInstance(win::HWND hwnd) override;
    std::optional<std::string> WindowClassName(win::HWND hwnd) override;
    bool WindowIconic(win::HWND hwnd) override;
    bool RestoreWindow(win::HWND hwnd) override;
    bool RaiseWindow(win::HWND hwnd) override;
    win::HWND ActiveWindow() override;
    int WindowModule(win::HWND hwnd, char* buffer, int size) override;
    // Journal-record hooks start the watch of the screen's pointer motion.
    bool AcceptsHook(int idHook) override;
    // A Qt message box; on stderr when no QApplication runs.
    void ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text) override;

    win::DWORD Version() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    win::SYSTEMTIME LocalTime() override;
    win::DWORD TickCount() override;

    // Keeps the screen-saver switch and delay and hands them to the saver service; paints the wallpaper on the X root window and
    // refuses a file that is no picture (DesktopParameters.cpp).
    bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags) override;
    // The values last set: the screen-saver switch, its delay in seconds and the wallpaper's DOS path.
    bool ScreenSaveActive() const { return m_screenSaveActive; }
    win::UINT ScreenSaveTimeOut() const { return m_screenSaveTimeOut; }
    const std::string& Wallpaper() const { return m_wallpaper; }

    win::HINSTANCE CurrentInstance() override;
    win::HINSTANCE PreviousInstance() override;
    int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                     const std::filesystem::path& module) override;
    // Through GIO, which reads the entry and spawns its program.
    bool LaunchDesktopEntry(const std::filesystem::path& entry, const std::vector<std::string>& arguments) override;
    // SIGTERM, SIGINT and SIGHUP, heard through a self-pipe that the Qt event loop watches.
    void OnEndRequest(std::function<void()> handler) override;

    // The sound server's sinks as the sound program last told; 0 while no server answers.
    win::UINT WaveOutDeviceCount() override;
    // The wave-audio device and event sounds, played by the sound program; OpenWave and PlayWave
    // wait at most a second for its answer (DesktopSound.cpp).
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
    SessionBusWarmUp m_sessionBus;
    bool m_screenSaveActive = false;
    win::UINT m_screenSaveTimeOut = 0;
    std::string m_wallpaper;
    // Made at the first wallpaper.
    std::unique_ptr<DesktopWallpaper> m_desktopWallpaper;
    // Made when the switch is first turned on while an event loop can run its timer.
    std::unique_ptr<SaverService> m_saverService;
    void ConfigureSaverService();

    // Sound (DesktopSound.cpp). The context lives in this thread: the end of the wave, heard on
    // the sound program's reading thread, is handed to it to run here.
    std::unique_ptr<QObject> m_soundContext;
    std::function<void()> m_waveEnd;
    // The end heard while no event loop could take it, run at the next sound call.
    std::atomic<bool> m_waveEndPending{false};
    bool m_themePending = false;
    // Declared after what its reading thread reaches, so that it ends first.
    std::unique_ptr<SoundProgram> m_sound;
    SoundProgram& SoundLink();
    void WaveEnded();
    void RunWaveEnd();
    // When the time zone was last looked up again (CLOCK_MONOTONIC seconds).
    std::optional<long> m_zoneCheckedAt;
    std::vector<pid_t> m_children;

    // Started programs still running: pid -> the program path it was started as.
    std::map<pid_t, std::filesystem::path> m_startedPrograms;
    // The window side (DesktopWindows.cpp). The X session for this call: remade when the Qt
    // application it depended on came or went; nullptr without an X display.
    X11Session* X11();
    std::unique_ptr<X11Session> m_x11;
    QPointer<QCoreApplication> m_x11Application;
    bool m_x11Resolved = false;
    bool m_x11ViaApplication = false;
    bool m_watchPointer = false;
    std::unique_ptr<InstanceLock> m_instanceLock;
    std::unique_ptr<TerminationWatch> m_termination;
    std::optional<win::HINSTANCE> m_previousInstance;
};

} // namespace host
