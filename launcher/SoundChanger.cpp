#include "launcher/SoundChanger.h"

#include "core/ProgramState.h"
#include "core/SoundOutline.h"
#include "core/StoredLists.h"
#include "core/TimeOfDay.h"
#include "platform/vcl/IniSave.h"
#include "platform/vcl/TIniFile.h"

#include <algorithm>

namespace {

// Whether the k rows after row e are all wave rows.
bool WavesFollow(const std::vector<OutlineRow>& rows, int e, int k)
{
    if (std::size_t(e) + std::size_t(k) >= rows.size())
        return false;
    return std::all_of(rows.begin() + e + 1, rows.begin() + e + k + 1, [](const OutlineRow& row) { return row.level == 2; });
}

} // namespace

SoundChanger::SoundChanger(ProgramState& state, const SoundOutline& outline) : m_state(state), m_outline(outline) {}

void SoundChanger::Change()
{
    const double elapsed = TimeOfDay() * 86400.0 - m_state.SoundTimeBase;
    if (elapsed >= 0 && elapsed <= m_state.Settings.SndTimer)
        return;
    PickSounds();
    // One replacement of WIN.INI: a refused write raises and leaves it, and the time base, as they were.
    vcl::IniSave save;
    vcl::TIniFile winIni("Win.ini");
    for (std::size_t i = 0; i < kSoundEvents.size(); ++i)
        if (!m_state.EventSoundValues[i].empty())
            winIni.WriteString("sounds", kSoundEvents[i].name, m_state.EventSoundValues[i]);
    save.Commit();
    m_state.SoundTimeBase = TimeOfDay() * 86400.0;
}

void SoundChanger::PickSounds()
{
    const std::vector<OutlineRow>& rows = m_outline.Rows();
    // Each event's number of waves: the rows after its event row, counted from 1. Rows under a
    // name that is no event's start count for none; a later event row of the same event wins.
    std::array<int, kSoundEvents.size()> counts{};
    std::int16_t counter = 0;
    const SoundEvent* current = nullptr;
    for (const OutlineRow& row : rows) {
        if (row.level == 2) {
            if (current)
                counts[std::size_t(current - kSoundEvents.data())] = counter;
            ++counter;
        } else {
            counter = 1;
            current = SoundOutline::EventOf(row.text);
        }
    }
    for (std::size_t i = 0; i < kSoundEvents.size(); ++i) {
        if (counts[i] <= 0)
            continue;
        const int k = m_state.Picks.RandomPick(std::int16_t(counts[i])) + 1;
        const int e = FindEventNode(kSoundEvents[i].name);
        // Waves counted under another name of the event's start need not follow the event's own
        // row: only a row among its own waves is taken.
        if (e < 0 || !WavesFollow(rows, e, k))
            continue;
        m_state.EventSoundValues[i] = WinIniSoundValue(rows[std::size_t(e + k)].text, kSoundEvents[i]);
    }
}

int SoundChanger::FindEventNode(const std::string& key) const
{
    const std::vector<OutlineRow>& rows = m_outline.Rows();
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].text == key)
            return int(i);
    return -1;
}
