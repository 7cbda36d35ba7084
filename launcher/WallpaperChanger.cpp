/*
 * Changes the desktop wallpaper when its interval has run out or a caller forces it, working on
 * the settings, row picks and time base kept in the shared program state.
 */
#include "launcher/WallpaperChanger.h"

#include "config/SetDeskWallpaper.h"
#include "core/GetField.h"
#include "core/ProgramState.h"
#include "core/TimeOfDay.h"
#include "core/WallpaperList.h"
#include "platform/vcl/MessageDlg.h"

WallpaperChanger::WallpaperChanger(ProgramState& state, const WallpaperList& list,
                                   std::function<void(const std::string&)> showName)
    : m_state(state), m_list(list), m_showName(std::move(showName))
{
}

void WallpaperChanger::Change(bool force)
{
    // Minutes since the last change. Past midnight the difference turns negative, as in 5 - 1435 =
    // -1430, and that counts as due.
    const double elapsed = TimeOfDay() * 1440.0 - m_state.WallpaperTimeBase;
    if (!force && elapsed >= 0 && elapsed <= m_state.Settings.BMPTimer)
        return;
    const int count = m_list.Count();
    if (count == 0) {
        vcl::MessageDlg("You haven''t selected any Wallpaper files yet!", vcl::TMsgDlgType::mtWarning);
        return;
    }
    const bool inTurn = m_state.Settings.MethodChng == 1;
    const WallpaperRow& row = m_list.Rows()[std::size_t(m_state.Picks.PickRow(inTurn, m_state.Settings.LastBMP, count))];
    m_showName(GetField(row.line, "\t", 1));
    SetDeskWallpaper(GetField(row.line, "\t", 2), row.tiled);
    // Set after forced changes too, so a click on the clock restarts the interval.
    m_state.WallpaperTimeBase = TimeOfDay() * 1440.0;
}
