/*
 * Keeps events and their waves as one flat list in which a wave belongs to the nearest level 1 row
 * above it. Load builds the list from WIN.INI's keys and the stored sections, AddWave and
 * DeleteWave edit it in place, and Save walks it to write the sections back.
 */
#include "core/SoundOutline.h"

#include "core/StoredLists.h"
#include "core/WindowSettings.h"
#include "platform/dos/DirectoryCache.h"
#include "platform/vcl/TIniFile.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kWinIniSounds = "sounds";

} // namespace

const SoundEvent* SoundOutline::EventOf(const std::string& eventName)
{
    // An empty name "occurs" at the start and would land in the first event's section.
    if (eventName.empty())
        return nullptr;
    const std::string_view names(kEventNames);
    const std::size_t position = names.find(eventName);
    std::size_t start = 0;
    for (const SoundEvent& event : kSoundEvents) {
        // `start` sums the lengths of the names before this one: "SystemDefault" is found at 14,
        // the length of "SystemAsterisk", so it selects the second event.
        if (position == start)
            return &event;
        start += std::string_view(event.name).size();
    }
    return nullptr;
}

void SoundOutline::Load(const vcl::TIniFile& settings, const vcl::TIniFile& winIni)
{
    std::vector<std::string> keys = winIni.ReadSection(kWinIniSounds);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return dos::FoldCase(a) < dos::FoldCase(b); });
    for (const std::string& key : keys) {
        if (key.empty() || std::string_view(kEventNames).find(key) == std::string_view::npos)
            continue;
        m_rows.push_back({1, key});
        const std::string section = "sounds." + key;
        const std::vector<std::string> stored = settings.ReadSection(section);
        // Only a section without keys falls back on WIN.INI; one whose files are all gone leaves
        // the event with no wave rows.
        if (stored.empty()) {
            m_rows.push_back({2, WaveFromWinIni(winIni.ReadString(kWinIniSounds, key, ""))});
            continue;
        }
        for (const std::string& storedKey : stored)
            if (auto wave = WaveFromStored(settings.ReadString(section, storedKey, "")))
                m_rows.push_back({2, *wave});
    }
}

void SoundOutline::Save(vcl::TIniFile& settings, const WindowSettings& values) const
{
    WriteWindowSettings(settings, values, {&WindowSettings::SndTimer, &WindowSettings::WaveDir});
    if (m_rows.empty())
        return;
    // Events missing from the outline lose their stored waves too, and no old key outlives a
    // shortened list.
    for (const SoundEvent& event : kSoundEvents)
        settings.EraseSection(event.Section());
    std::string event;
    int counter = 0;
    for (const OutlineRow& row : m_rows) {
        if (row.level == 1) {
            event = row.text;
            counter = 0;
            continue;
        }
        if (const SoundEvent* target = EventOf(event))
            settings.WriteString(target->Section(), std::to_string(counter), row.text);
        ++counter;
    }
}

int SoundOutline::AddWave(int selected, std::string path)
{
    if (selected < 0 || selected >= Count())
        return -1;
    int event = selected;
    // Climbs from a wave to its event; a selected event row stops the loop at once.
    while (event >= 0 && m_rows[std::size_t(event)].level != 1)
        --event;
    if (event < 0)
        return -1;
    int end = event + 1;
    while (end < Count() && m_rows[std::size_t(end)].level != 1)
        ++end;
    // `end` is the next event or the end of the list: an event at 2 with waves at 3 and 4 puts the
    // new wave at 5.
    m_rows.insert(m_rows.begin() + end, {2, std::move(path)});
    return end;
}

bool SoundOutline::DeleteWave(int row)
{
    if (row < 0 || row >= Count() || m_rows[std::size_t(row)].level == 1)
        return false;
    m_rows.erase(m_rows.begin() + row);
    return true;
}
