/*
 * Answers each parameter change with one scripted result, after logging it.
 */
#include "platform/host/sim/SimParameters.h"

namespace host {

bool SimParameters::SetParameter(win::UINT action, win::UINT uiParam, const std::string& path,
                                 const WallpaperStyle& style, win::UINT flags)
{
    m_parameterCalls.push_back({action, uiParam, path, flags});
    // The style is left out of the record and is kept even when the scripted result is false.
    if (action == win::SPI_SETDESKWALLPAPER)
        m_wallpaperStyle = style;
    return m_parametersResult;
}

void SimParameters::SetParametersResult(bool result) { m_parametersResult = result; }

void SimParameters::ClearParameterCalls() { m_parameterCalls.clear(); }

} // namespace host
