#include "launcher/RunnerPreparation.h"

#include "core/GetField.h"
#include "core/ProgramState.h"
#include "launcher/TClockPanel.h"
#include "platform/dos/DosFolder.h"
#include "platform/win/Profile.h"
#include "platform/win/Shell.h"
#include "platform/win/System.h"

#include <string>

namespace {

// A preparation this long is worth a note.
constexpr win::DWORD kNoteAfterMs = 1000;
constexpr const char* kNote = "Preparing Windows screen savers...";

} // namespace

void RunnerPreparation::Start()
{
    if (FindsRunnerSaver())
        win::PrepareWindowsRunner({});
}

bool RunnerPreparation::FindsRunnerSaver() const
{
    char saver[256] = {};
    win::GetPrivateProfileString("boot", "SCRNSAVE.EXE", "", saver, sizeof saver, "system.ini");
    if (win::IsRunnerSaver(saver))
        return true;
    for (const std::string& row : m_state.Lists.Savers.Rows())
        if (win::IsRunnerSaver(GetField(row, "^", 2).c_str()))
            return true;
    for (const std::string& name : dos::DosFolder::Files(m_state.WindowsDir, "*.SCR"))
        if (win::IsRunnerSaver(dos::DosFolder::Join(m_state.WindowsDir, name).c_str()))
            return true;
    return false;
}

void RunnerPreparation::Tick(TClockPanel& clock)
{
    if (!win::IsWindowsRunnerPreparing()) {
        m_preparingSince = 0;
        if (m_noteShown)
            clock.SetNote({});
        m_noteShown = false;
        return;
    }
    const win::DWORD now = win::GetTickCount();
    if (!m_preparingSince)
        m_preparingSince = now ? now : 1;
    if (!m_noteShown && now - m_preparingSince >= kNoteAfterMs) {
        clock.SetNote(kNote);
        m_noteShown = true;
    }
}
