#pragma once
// The wallpaper on GNOME: the org.gnome.desktop.background settings, written through GIO's
// GSettings (opened at the first wallpaper, so that start-up does not load it) as one change:
// the picture's URI for the light and the dark style, "wallpaper" (tiled) or "centered", and the
// desktop colour as a solid primary colour.
#include "platform/host/desktop/DesktopBackground.h"
#include "platform/host/desktop/SharedLibrary.h"

namespace host {

class GSettingsBackground : public DesktopBackground {
public:
    GSettingsBackground();
    ~GSettingsBackground() override;

    // False when GIO, the schema or a settings store that keeps the change is missing.
    bool Set(const std::filesystem::path& picture, bool tiled, QRgb background) override;
    const char* Way() const override { return "GSettings org.gnome.desktop.background"; }

    // GIO's functions, loaded at the first wallpaper.
    struct Gio;

private:
    // Opens the settings at the first change; false when they cannot be.
    bool Open();

    const Gio* m_gio = nullptr;
    void* m_settings = nullptr; // GSettings*
    bool m_hasDarkPicture = false;
};

} // namespace host
