/*
 * Fills the rows from Desktop and writes them back together with the wallpaper timer and
 * directory. Load appends to whatever rows are already there.
 */
#include "core/WallpaperList.h"

#include "core/WindowSettings.h"
#include "platform/vcl/TIniFile.h"

void WallpaperList::Load(const vcl::TIniFile& settings)
{
    for (const std::string& value : NumberedValues(settings, kDesktopSection))
        if (auto row = WallpaperRowFromStored(value))
            m_rows.push_back(std::move(*row));
}

void WallpaperList::Save(vcl::TIniFile& settings, const WindowSettings& values) const
{
    settings.EraseSection(kDesktopSection);
    WriteWindowSettings(settings, values, {&WindowSettings::BMPTimer, &WindowSettings::BMPDir});
    // An empty row still uses up its index, leaving a gap in the keys that NumberedValues passes
    // over.
    for (int i = 0; i < Count(); ++i)
        if (!m_rows[std::size_t(i)].line.empty())
            settings.WriteString(kDesktopSection, std::to_string(i),
                                 StoredWallpaper(m_rows[std::size_t(i)].line, m_rows[std::size_t(i)].tiled));
}
