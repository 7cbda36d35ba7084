#pragma once
// The wallpaper on X11: the picture painted on the root window in the style it is told (tiled,
// or centred on each monitor over the desktop colour) and painted again when the monitors
// change, or handed to the desktop's own background command named in the prefix's tessaly.ini.
#include "platform/host/Wallpaper.h"
#include "platform/host/desktop/ShownWallpaper.h"

#include <QObject>
#include <QRgb>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QRect;

namespace host {

class Processes;

class X11Wallpaper : public QObject, public Wallpaper {
public:
    explicit X11Wallpaper(Processes& processes);

    // False, with the desktop as it was, when the file is no picture or the background command
    // cannot be started.
    bool Show(const std::string& dosPath, const WallpaperStyle& style) override;

    // The background command of the prefix's [Desktop] Command, its words split without a shell,
    // "%f" standing for the picture's host path and "%m" for "tile" or "centre"; none when unset.
    static std::optional<std::vector<std::string>> BackgroundCommand(const std::filesystem::path& picture, bool tiled);

private:
    // The monitors Qt reports, in device pixels; none without a Qt GUI application.
    static std::vector<QRect> Monitors();
    void WatchScreens();
    void PaintAgain();

    Processes& m_processes;
    // Painted again for a new monitor layout unless a background command showed it.
    std::optional<ShownWallpaper> m_shown;
    bool m_watching = false;
    // Several screen signals of one change give one painting, after Qt's list is up to date.
    QTimer m_layoutChanged;
};

} // namespace host
