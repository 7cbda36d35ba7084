#pragma once
// The machine effect of a system parameter set through SystemParametersInfo; recording it in
// WIN.INI and announcing it to the windows is the layer's, the same on every host.
#include "platform/types/WinTypes.h"

#include <string>

namespace host {

class DesktopParameters {
public:
    virtual ~DesktopParameters() = default;

    // One of the set actions with its uiParam, the DOS path for SPI_SETDESKWALLPAPER (empty for
    // the others) and the caller's SPIF_ flags. False when the machine refuses the setting.
    virtual bool SetParameter(win::UINT action, win::UINT uiParam, const std::string& path, win::UINT flags) = 0;
};

} // namespace host
