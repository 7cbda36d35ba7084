#pragma once
// The wallpaper as the session shows it, the way chosen at the first picture and logged: the
// prefix's [Desktop] Command when set, else the desktop's own background service (GNOME's
// settings, Plasma's shell, a wlroots compositor's background layer, the portal), else the X
// root window. A desktop service gets the file itself, or a PNG copy of a picture it cannot read.
#include "platform/host/Wallpaper.h"
#include "platform/host/desktop/ShownWallpaper.h"
#include "platform/host/desktop/WallpaperCache.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace host {

class DesktopBackground;
class DesktopProcesses;
class DesktopSession;
class X11Wallpaper;

class SessionWallpaper : public Wallpaper {
public:
    SessionWallpaper(const DesktopSession& session, DesktopProcesses& processes);
    ~SessionWallpaper() override;

    // False, with the desktop as it was, when the file is no picture or the way refuses it.
    bool Show(const std::string& dosPath, const WallpaperStyle& style) override;

    // The session's own background service; none on a plain X11 session, whose root is seen.
    static std::unique_ptr<DesktopBackground> Choose(const DesktopSession& session, DesktopProcesses& processes);

private:
    X11Wallpaper& Root();

    DesktopProcesses& m_processes;
    std::unique_ptr<DesktopBackground> m_desktop;
    std::unique_ptr<X11Wallpaper> m_root;
    WallpaperCache m_cache;
    // What the desktop service was last given.
    std::optional<ShownWallpaper> m_given;
};

} // namespace host
