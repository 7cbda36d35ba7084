#pragma once
// The wallpaper on X11: the picture painted on the root window in the style it is told (tiled,
// or centred on each monitor over the desktop colour) and painted again when the monitors
// change, or handed to the desktop's own background command named in the prefix's tessaly.ini.
#include "platform/host/Wallpaper.h"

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
    // What the desktop shows: the picture file as it was then, and how.
    struct Shown {
        std::filesystem::path file;
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        bool tiled = false;
        QRgb background = 0;
        std::vector<std::string> command; // the background command that showed it; none: painted on the root
        bool operator==(const Shown&) const = default;
    };
    // The file's state as it is now; none when it cannot be looked at.
    static std::optional<Shown> Look(const std::filesystem::path& file, bool tiled, QRgb background,
                                     std::vector<std::string> command);

    // Painted again for a new monitor layout; a change to the same picture shown the same way
    // (the changer's second, announcing call) leaves it.
    std::optional<Shown> m_shown;
    bool m_watching = false;
    // Several screen signals of one change give one painting, after Qt's list is up to date.
    QTimer m_layoutChanged;
};

} // namespace host
