#pragma once
// The desktop host's system parameters: the screen-saver switch and delay drive the saver
// service, the wallpaper is shown the session's way (on plain X11, the root window).
#include "platform/host/DesktopParameters.h"
#include "platform/host/desktop/DesktopSession.h"

#include <QTimer>

#include <memory>
#include <string>

namespace host {

class DesktopProcesses;
class DesktopSession;
class HostEvents;
class SaverService;
class Wallpaper;
class X11SessionLink;

class DesktopSystemParameters : public DesktopParameters {
public:
    // The wallpaper is shown the session's way and may start a program through `processes`; the
    // saver service reports to `events`, measures idle time as `session` does and asks the X
    // session whether a full-screen window has the focus.
    DesktopSystemParameters(const DesktopSession& session, X11SessionLink& x11, DesktopProcesses& processes,
                            HostEvents& events);
    ~DesktopSystemParameters() override;

    // Refuses a wallpaper file that is no picture.
    bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, const WallpaperStyle& style,
                      win::UINT flags) override;

    // The values last set: the screen-saver switch, its delay in seconds and the wallpaper's DOS path.
    bool ScreenSaveActive() const { return m_screenSaveActive; }
    win::UINT ScreenSaveTimeOut() const { return m_screenSaveTimeOut; }
    const std::string& Wallpaper() const { return m_wallpaper; }

private:
    void ConfigureSaverService();
    void StartSaverService();

    const DesktopSession m_session;
    X11SessionLink& m_x11;
    DesktopProcesses& m_processes;
    HostEvents& m_events;
    bool m_screenSaveActive = false;
    win::UINT m_screenSaveTimeOut = 0;
    std::string m_wallpaper;
    // What shows the wallpaper, made at the first one.
    std::unique_ptr<host::Wallpaper> m_shownBy;
    // Made once the event loop runs after the switch is first turned on: its idle time connects
    // to the session's services, which the bar's start-up does not wait for.
    std::unique_ptr<QTimer> m_saverServiceStart;
    std::unique_ptr<SaverService> m_saverService;
};

} // namespace host
