/*
 * Moves screen-saver rows between memory and the settings file. Load adds to the rows already held
 * and closes up gaps between keys, while Save numbers by position.
 */
#include "config/ScreenSaverList.h"

#include "core/StoredLists.h"
#include "core/WindowSettings.h"
#include "platform/vcl/TIniFile.h"

void ScreenSaverList::Load(const vcl::TIniFile& settings)
{
    for (int key = 0; key <= kLastListKey; ++key) {
        const std::string value = settings.ReadString(kScreenSaverSection, std::to_string(key), "");
        if (value.empty())
            continue;
        if (auto line = SaverLineFromStored(value))
            m_lines.push_back(std::move(*line));
    }
}

void ScreenSaverList::Save(vcl::TIniFile& settings, const WindowSettings& values) const
{
    // Erasing first drops the keys of a longer earlier list, which the loop below would not
    // overwrite.
    settings.EraseSection(kScreenSaverSection);
    settings.WriteInteger(kWindowSettings, "SSTimer", values.SSTimer);
    settings.WriteString(kWindowSettings, "SSDir", values.SSDir);
    for (int i = 0; i < Count(); ++i)
        if (!m_lines[std::size_t(i)].empty())
            settings.WriteString(kScreenSaverSection, std::to_string(i), StoredSaver(m_lines[std::size_t(i)]));
}
