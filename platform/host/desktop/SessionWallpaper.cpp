/*
 * Shows a picture through the session's background service, or through the X root window when
 * there is none or a background command applies. The way is chosen once at construction, while the
 * root window's object is made at first need. For a service, Show turns the DOS path into a host
 * file, reads the picture, gets a readable file from the cache and hands that over. The state last
 * accepted is kept in m_given, so an unchanged request ends early.
 */
#include "platform/host/desktop/SessionWallpaper.h"

#include "platform/LogCategories.h"
#include "platform/context/PlatformContext.h"
#include "platform/dos/DosNamespace.h"
#include "platform/host/RuntimeFolder.h"
#include "platform/host/desktop/DesktopProcesses.h"
#include "platform/host/desktop/DesktopSession.h"
#include "platform/host/desktop/GSettingsBackground.h"
#include "platform/host/desktop/PictureFile.h"
#include "platform/host/desktop/PlasmaBackground.h"
#include "platform/host/desktop/PortalBackground.h"
#include "platform/host/desktop/SwaybgBackground.h"
#include "platform/host/desktop/WaylandGlobals.h"
#include "platform/host/desktop/X11Wallpaper.h"

#include <QImage>

namespace host {

SessionWallpaper::SessionWallpaper(const DesktopSession& session, DesktopProcesses& processes)
    : m_processes(processes), m_desktop(Choose(session, processes)),
      m_cache(CacheHome() / "tessaly" / "wallpapers")
{
    qCInfo(lcSession) << "wallpaper on" << session.Describe().c_str() << "through"
                      << (m_desktop ? m_desktop->Way() : "the X root window");
}

SessionWallpaper::~SessionWallpaper() = default;

std::unique_ptr<DesktopBackground> SessionWallpaper::Choose(const DesktopSession& session, DesktopProcesses& processes)
{
    switch (session.Desktop()) {
    case SessionDesktop::Gnome: return std::make_unique<GSettingsBackground>();
    case SessionDesktop::Kde: return std::make_unique<PlasmaBackground>();
    case SessionDesktop::Other: break;
    }
    if (!session.Wayland())
        return nullptr;
    // This protocol lets a client place a surface in the background layer; a Wayland session
    // without it is left to the portal.
    if (WaylandGlobals::Offers("zwlr_layer_shell_v1"))
        return std::make_unique<SwaybgBackground>(processes);
    return std::make_unique<PortalBackground>();
}

X11Wallpaper& SessionWallpaper::Root()
{
    if (!m_root)
        m_root = std::make_unique<X11Wallpaper>(m_processes);
    return *m_root;
}

bool SessionWallpaper::Show(const std::string& dosPath, const WallpaperStyle& style)
{
    // The user's own background command wins over every desktop's service.
    const auto file = platform::PlatformContext::Current().Dos().ToHost(dosPath);
    if (!m_desktop || (file && X11Wallpaper::BackgroundCommand(*file, style.tiled))) {
        // The root way changes what is seen, so the service's record is dropped; otherwise a later
        // return to the same picture would be taken as already shown.
        m_given.reset();
        return Root().Show(dosPath, style);
    }
    if (!file) {
        qCWarning(lcPicture) << "wallpaper" << dosPath.c_str() << "names no file";
        return false;
    }
    const win::COLORREF desktop = style.background;
    // COLORREF keeps red in its low byte, QRgb in its third: 0x00FF8000 becomes red 0, green 128,
    // blue 255.
    const QRgb background = qRgb(desktop & 0xFF, (desktop >> 8) & 0xFF, (desktop >> 16) & 0xFF);
    // Looked at before the picture is read: if the file changes in between, the older state is
    // recorded and the next Show hands it over again.
    const auto given = ShownWallpaper::Look(*file, style.tiled, background);
    // Two empty optionals compare equal, so without the first test a file that cannot be looked at
    // would pass as shown.
    if (given && given == m_given)
        return true;

    std::string head;
    const QImage picture = PictureFile::Read(*file, &head);
    if (picture.isNull())
        return false;
    const auto readable = m_cache.Readable(*file, head, picture);
    if (!readable || !m_desktop->Set(*readable, style.tiled, background))
        return false;
    // Recorded only after the service accepted it, so a refused picture is tried again next time.
    m_given = given;
    return true;
}

} // namespace host
