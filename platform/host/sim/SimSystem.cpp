/*
 * Hands back stored values for the machine's facts, which change only through the setters.
 */
#include "platform/host/sim/SimSystem.h"

namespace host {

win::DWORD SimSystem::Version() { return m_version; }

int SimSystem::ScreenWidth() { return m_screenWidth; }

int SimSystem::ScreenHeight() { return m_screenHeight; }

win::SYSTEMTIME SimSystem::LocalTime() { return m_time; }

win::DWORD SimSystem::TickCount() { return m_tickCount; }

void SimSystem::SetVersion(int major, int minor)
{
    // Major goes in the low byte and minor in the next: 3 and 10 give 0x0A03.
    m_version = win::DWORD(major & 0xFF) | (win::DWORD(minor & 0xFF) << 8);
}

void SimSystem::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void SimSystem::SetTime(int hour, int minute, int second)
{
    // Only the time of day changes; the date stays.
    m_time.wHour = win::WORD(hour);
    m_time.wMinute = win::WORD(minute);
    m_time.wSecond = win::WORD(second);
    m_time.wMilliseconds = 0;
}

void SimSystem::SetTickCount(win::DWORD ms) { m_tickCount = ms; }

} // namespace host
