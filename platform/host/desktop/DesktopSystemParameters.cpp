/*
 * Turns the screen-saver switch, its delay and the wallpaper into actions in the session.
 * SetParameter stores a saver value first and then calls ConfigureSaverService, which hands both
 * values to the saver service or schedules its start. The start runs later from a zero timer and
 * reads the stored members, so it picks up whatever was set in between.
 */
#include "platform/host/desktop/DesktopSystemParameters.h"

#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/desktop/IdleSourceChoice.h"
#include "platform/host/desktop/SaverInhibitors.h"
#include "platform/host/desktop/SaverService.h"
#include "platform/host/desktop/SessionWallpaper.h"
#include "platform/host/desktop/X11Session.h"
#include "platform/host/desktop/X11SessionLink.h"

#include <QCoreApplication>

namespace host {

DesktopSystemParameters::DesktopSystemParameters(const DesktopSession& session, X11SessionLink& x11,
                                                 DesktopProcesses& processes, HostEvents& events)
    : m_session(session), m_x11(x11), m_processes(processes), m_events(events)
{
}

DesktopSystemParameters::~DesktopSystemParameters() = default;

bool DesktopSystemParameters::SetParameter(win::UINT action, win::UINT uiParam, const std::string& path,
                                           const WallpaperStyle& style, win::UINT flags)
{
    (void)flags; // recording and announcing are the layer's
    switch (action) {
    case win::SPI_SETSCREENSAVEACTIVE:
        m_screenSaveActive = uiParam != 0;
        ConfigureSaverService();
        return true;
    case win::SPI_SETSCREENSAVETIMEOUT:
        m_screenSaveTimeOut = uiParam;
        ConfigureSaverService();
        return true;
    case win::SPI_SETDESKWALLPAPER:
        if (!m_shownBy)
            m_shownBy = std::make_unique<SessionWallpaper>(m_session, m_processes);
        if (!m_shownBy->Show(path, style))
            return false;
        // Stored only after Show succeeds, so after a refusal Wallpaper() still gives the earlier
        // path.
        m_wallpaper = path;
        return true;
    default:
        return false;
    }
}

void DesktopSystemParameters::ConfigureSaverService()
{
    if (m_saverService) {
        m_saverService->Configure(m_screenSaveActive, m_screenSaveTimeOut);
        // A timer that exists means the start was already asked for, since it is never reset.
        // Turning the switch on and then setting a delay of 300 schedules one start, which
        // configures the service with true and 300. With no application object nothing is
        // scheduled, and the next saver parameter tries again.
        return;
    }
    // The service's timer needs the event loop; without a switch on there is nothing to serve.
    if (m_saverServiceStart || !m_screenSaveActive || !QCoreApplication::instance())
        return;
    m_saverServiceStart = std::make_unique<QTimer>();
    m_saverServiceStart->setSingleShot(true);
    QObject::connect(m_saverServiceStart.get(), &QTimer::timeout, [this] { StartSaverService(); });
    m_saverServiceStart->start(0);
}

void DesktopSystemParameters::StartSaverService()
{
    auto inhibitors = std::make_unique<SaverInhibitors>();
    inhibitors->AddSessionKinds();
    m_saverService = std::make_unique<SaverService>(
        IdleSourceChoice::Choose(m_session, IdleSourceChoice::Make), m_events, m_processes,
        [this] {
            X11Session* x = m_x11.Session();
            const win::HWND active = x ? x->Active().Active() : 0;
            // Without a session active is 0, so the test stops before x is dereferenced.
            return active != 0 && x->Windows().CoversRoot(xcb_window_t(active));
        },
        std::move(inhibitors));
    m_saverService->Configure(m_screenSaveActive, m_screenSaveTimeOut);
}

} // namespace host
