#include "platform/host/sim/SimHost.h"

namespace host {

void SimHost::ShowMessageBox(BoxKind kind, const std::string& caption, const std::string& text)
{
    m_boxes.push_back({kind, caption, text});
}

bool SimHost::AcceptsHook(int idHook)
{
    if (idHook == win::WH_JOURNALRECORD)
        return !m_refuseJournal;
    if (idHook == win::WH_GETMESSAGE)
        return !m_refuseGetMessage;
    return true;
}

int SimHost::StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory)
{
    m_starts.push_back({argv, directory});
    return m_refuseStarts ? 0 : m_nextPid++;
}

void SimHost::SetVersion(int major, int minor)
{
    m_version = win::DWORD(major & 0xFF) | (win::DWORD(minor & 0xFF) << 8);
}

void SimHost::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void SimHost::SetTime(int hour, int minute, int second)
{
    m_time.wHour = win::WORD(hour);
    m_time.wMinute = win::WORD(minute);
    m_time.wSecond = win::WORD(second);
    m_time.wMilliseconds = 0;
}

void SimHost::RefuseHook(int idHook, bool refuse)
{
    if (idHook == win::WH_JOURNALRECORD)
        m_refuseJournal = refuse;
    else if (idHook == win::WH_GETMESSAGE)
        m_refuseGetMessage = refuse;
}

} // namespace host
