#pragma once
// The wallpaper on wlroots compositors: the compositor's background program (swaybg) started for
// every output with the picture, tiled or centred over the desktop colour. It draws a background
// layer surface per output and follows outputs coming and going and their scale; it lives on
// when the bar ends, as the root window's picture does, recorded in the runtime folder so that
// the next run's first change ends it. The one before is ended once the new one has had time to
// draw, so the desktop never shows bare between them.
#include "platform/host/desktop/DesktopBackground.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace host {

class DesktopProcesses;

class SwaybgBackground : public QObject, public DesktopBackground {
public:
    explicit SwaybgBackground(DesktopProcesses& processes);

    // False when the program is not installed or cannot be started.
    bool Set(const std::filesystem::path& picture, bool tiled, QRgb background) override;
    const char* Way() const override { return "a background layer surface per output (swaybg)"; }

    // The program's arguments for the picture.
    static std::vector<std::string> Arguments(const std::string& program, const std::filesystem::path& picture,
                                              bool tiled, QRgb background);

private:
    // Where the program drawing now is recorded, for the next run of the bar; none without a
    // runtime folder.
    static std::optional<std::filesystem::path> Record();
    void End(int child);

    DesktopProcesses& m_processes;
    int m_running = 0;
    int m_ending = 0; // the one replaced, until the new one has had time to draw
};

} // namespace host
