#pragma once
// The real Linux desktop (X11, or XWayland in a Wayland session), made of one class per role: the windows over X11, the
// system clocks, the saver service and the wallpaper, posix_spawn'd processes and the sound
// server through the sound program.
#include "platform/host/Host.h"
#include "platform/host/HostEventRelay.h"
#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/desktop/DesktopSession.h"
#include "platform/host/desktop/DesktopSound.h"
#include "platform/host/desktop/DesktopSystem.h"
#include "platform/host/desktop/DesktopSystemParameters.h"
#include "platform/host/desktop/DesktopWindows.h"
#include "platform/host/desktop/SessionBusWarmUp.h"
#include "platform/host/desktop/SoundProgram.h"
#include "platform/host/desktop/X11SessionLink.h"

#include <memory>

namespace host {


class DesktopHost : public Host {
public:
    // Starts the sound program at the first sound call.
    DesktopHost();
    // Takes the sound program already started, whose first sink count it waits for when first
    // asked: the program starts it while it makes its windows.
    explicit DesktopHost(std::unique_ptr<SoundProgram> sound);
    ~DesktopHost() override;

    // The sound program, started now so that its count of sinks is in by the time it is asked.
    static std::unique_ptr<SoundProgram> CountWaveDevicesAhead();

    DesktopWindows& Windows() override;
    DesktopSystem& System() override;
    DesktopSystemParameters& Parameters() override;
    DesktopProcesses& Programs() override;
    DesktopSound& Audio() override;
    void SetEvents(HostEvents* events) override;

private:
    const DesktopSession m_session;
    SessionBusWarmUp m_sessionBus;
    HostEventRelay m_events;
    DesktopProcesses m_processes;
    X11SessionLink m_x11;
    DesktopWindows m_windows;
    DesktopSystem m_system;
    DesktopSystemParameters m_parameters;
    // Declared last: the sound program's reading thread reaches the roles above.
    DesktopSound m_sound;
};

} // namespace host
