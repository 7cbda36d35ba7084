#include "core/ScreenSaverList.h"

#include "core/StoredLists.h"
#include "core/WindowSettings.h"
#include "platform/vcl/TIniFile.h"
#include "platform/win/System.h"

#include <algorithm>
#include <cstdint>

namespace {

// The switch and the delay in seconds, recorded in the profile, then announced. Delays beyond
// the 16-bit field are given as its largest value rather than wrapped to a few seconds.
void TellSystem(bool active, std::int16_t minutes)
{
    const win::UINT seconds = win::UINT(std::clamp(minutes * 60, 0, 0xFFFF));
    for (const win::UINT flags : {win::SPIF_UPDATEINIFILE, win::SPIF_SENDWININICHANGE}) {
        win::SystemParametersInfo(win::SPI_SETSCREENSAVEACTIVE, active ? 1 : 0, nullptr, flags);
        win::SystemParametersInfo(win::SPI_SETSCREENSAVETIMEOUT, seconds, nullptr, flags);
    }
}

} // namespace

void ScreenSaverList::Load(const vcl::TIniFile& settings, const WindowSettings& values)
{
    for (const std::string& value : NumberedValues(settings, kScreenSaverSection))
        if (auto line = SaverLineFromStored(value))
            m_rows.push_back(std::move(*line));
    TellSystem(values.SSChange, values.SSTimer);
}

void ScreenSaverList::Save(vcl::TIniFile& settings, const WindowSettings& values, bool active) const
{
    settings.EraseSection(kScreenSaverSection);
    WriteWindowSettings(settings, values, {&WindowSettings::SSTimer, &WindowSettings::SSDir});
    for (int i = 0; i < Count(); ++i)
        if (!m_rows[std::size_t(i)].empty())
            settings.WriteString(kScreenSaverSection, std::to_string(i), StoredSaver(m_rows[std::size_t(i)]));
    TellSystem(active, values.SSTimer);
}
