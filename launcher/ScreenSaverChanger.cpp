#include "launcher/ScreenSaverChanger.h"

#include "config/SetScreenSaver.h"
#include "core/GetField.h"
#include "core/ProgramState.h"
#include "core/ScreenSaverList.h"
#include "platform/win/Window.h"

#include <cstring>

#include <strings.h>

ScreenSaverChanger::ScreenSaverChanger(ProgramState& state, const ScreenSaverList& list,
                                       std::function<void(const std::string&)> showName)
    : m_state(state), m_list(list), m_showName(std::move(showName))
{
}

bool ScreenSaverChanger::SaverRunning()
{
    const win::HWND active = win::GetActiveWindow();
    if (!active)
        return false;
    char module[128];
    if (win::GetModuleFileName(win::GetClassWord(active, win::GCW_HMODULE), module, sizeof module) <= 0)
        return false;
    const std::string_view extension = FieldView(module, ".", 2);
    return extension.size() == 3 && strncasecmp(extension.data(), "SCR", 3) == 0;
}

void ScreenSaverChanger::Tick(bool saverRunning)
{
    if (saverRunning)
        m_state.SaverHasRun = true;
    if (m_state.Settings.SSChange && m_state.SaverHasRun && !saverRunning && m_list.Count() > 0) {
        Change();
        m_state.SaverHasRun = false;
    }
}

void ScreenSaverChanger::Change()
{
    const int count = m_list.Count();
    if (count == 0)
        return;
    const bool inTurn = m_state.Settings.MethodChng == 1;
    const std::string& line = m_list.Rows()[std::size_t(m_state.Picks.PickRow(inTurn, m_state.Settings.LastSS, count))];
    m_showName(GetField(line, "\t", 1));
    SetScreenSaver(GetField(line, "^", 2));
}
