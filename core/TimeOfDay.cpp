/*
 * Counts local time in hundredths of a second; noon gives 4320000 / 8640000 = 0.5.
 */
#include "core/TimeOfDay.h"

#include "platform/win/System.h"

double TimeOfDay()
{
    win::SYSTEMTIME now;
    win::GetLocalTime(&now);
    return ((now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond) * 100.0 + now.wMilliseconds / 10) / 8640000.0;
}
