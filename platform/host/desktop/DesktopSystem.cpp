#include "platform/host/desktop/DesktopSystem.h"

#include "platform/host/desktop/XScreenProbe.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdint>
#include <ctime>

namespace host {

namespace {

constexpr win::DWORD kWindows310 = 0x0A03;
constexpr ScreenSize kFallbackScreen{640, 480};

ScreenSize CurrentScreenSize()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return {screen->geometry().width(), screen->geometry().height()};
    }
    return XScreenProbe::DefaultScreenSize().value_or(kFallbackScreen);
}

} // namespace

win::DWORD DesktopSystem::Version() { return kWindows310; }

int DesktopSystem::ScreenWidth() { return CurrentScreenSize().width; }

int DesktopSystem::ScreenHeight() { return CurrentScreenSize().height; }

win::SYSTEMTIME DesktopSystem::LocalTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // localtime_r reads the zone only once by itself; tzset picks up a zone changed since. Once a
    // minute is soon enough for a clock of minutes, and spares the bar's tick a file look-up.
    timespec monotonic{};
    clock_gettime(CLOCK_MONOTONIC, &monotonic);
    if (!m_zoneCheckedAt || monotonic.tv_sec - *m_zoneCheckedAt >= 60) {
        tzset();
        m_zoneCheckedAt = monotonic.tv_sec;
    }
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    win::SYSTEMTIME time;
    time.wYear = win::WORD(local.tm_year + 1900);
    time.wMonth = win::WORD(local.tm_mon + 1);
    time.wDayOfWeek = win::WORD(local.tm_wday);
    time.wDay = win::WORD(local.tm_mday);
    time.wHour = win::WORD(local.tm_hour);
    time.wMinute = win::WORD(local.tm_min);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    time.wSecond = win::WORD(local.tm_sec > 59 ? 59 : local.tm_sec);
    time.wMilliseconds = win::WORD(now.tv_nsec / 1000000);
    return time;
}

win::DWORD DesktopSystem::TickCount()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Unsigned arithmetic wraps at 2^32 as the Windows tick count does.
    return win::DWORD(std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u);
}

} // namespace host
