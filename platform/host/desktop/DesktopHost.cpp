/*
 * Builds the desktop host's roles and hands them out by reference. The roles that report events
 * are given one shared relay, so SetEvents can change the receiver without touching any of them.
 */
#include "platform/host/desktop/DesktopHost.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/SoundProgram.h"

namespace host {

DesktopHost::DesktopHost() : DesktopHost(nullptr) {}

// Members are built in the order the class declares them, so the process list and the relay exist
// before the X11 link that takes them, and the link before the windows.
DesktopHost::DesktopHost(std::unique_ptr<SoundProgram> sound)
    : m_session(DesktopSession::FromEnvironment()),
      m_x11(m_processes.Started(), m_events),
      m_windows(m_x11),
      m_parameters(m_session, m_x11, m_processes, m_events),
      m_sound(std::move(sound), m_events)
{
    qCInfo(lcSession) << "session:" << m_session.Describe().c_str();
}

DesktopHost::~DesktopHost() = default;

std::unique_ptr<SoundProgram> DesktopHost::CountWaveDevicesAhead() { return std::make_unique<SoundProgram>(); }

DesktopWindows& DesktopHost::Windows() { return m_windows; }

DesktopSystem& DesktopHost::System() { return m_system; }

DesktopSystemParameters& DesktopHost::Parameters() { return m_parameters; }

DesktopProcesses& DesktopHost::Programs() { return m_processes; }

DesktopSound& DesktopHost::Audio() { return m_sound; }

void DesktopHost::SetEvents(HostEvents* events) { m_events.SetTarget(events); }

} // namespace host
