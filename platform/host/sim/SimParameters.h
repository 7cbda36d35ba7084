#pragma once
// The simulated machine's system parameters: every call is recorded in order and answered with
// the scripted result.
#include "platform/host/DesktopParameters.h"

#include <optional>
#include <vector>

namespace host {

struct RecordedParameterCall {
    win::UINT action = 0;
    win::UINT uiParam = 0;
    std::string path;
    win::UINT flags = 0;
    bool operator==(const RecordedParameterCall&) const = default;
};

class SimParameters : public DesktopParameters {
public:
    bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, const WallpaperStyle& style,
                      win::UINT flags) override;

    void SetParametersResult(bool result);
    const std::vector<RecordedParameterCall>& ParameterCalls() const { return m_parameterCalls; }
    void ClearParameterCalls();
    // The style the last SPI_SETDESKWALLPAPER call told; none before one.
    const std::optional<WallpaperStyle>& LastWallpaperStyle() const { return m_wallpaperStyle; }

private:
    bool m_parametersResult = true;
    std::vector<RecordedParameterCall> m_parameterCalls;
    std::optional<WallpaperStyle> m_wallpaperStyle;
};

} // namespace host
