#include "platform/win/System.h"

#include "platform/host/Host.h"
#include "platform/win/Profile.h"

#include <array>
#include <cctype>
#include <string>

namespace win {

namespace {

struct ColorKey {
    const char* name;
    COLORREF fallback;
};

// WIN.INI [colors] key of each GetSysColor index, with Windows 3.1's default scheme.
constexpr std::array<ColorKey, COLOR_COUNT> kColorKeys{{
    {"Scrollbar", RGB(192, 192, 192)},
    {"Background", RGB(192, 192, 192)},
    {"ActiveTitle", RGB(0, 0, 128)},
    {"InactiveTitle", RGB(255, 255, 255)},
    {"Menu", RGB(255, 255, 255)},
    {"Window", RGB(255, 255, 255)},
    {"WindowFrame", RGB(0, 0, 0)},
    {"MenuText", RGB(0, 0, 0)},
    {"WindowText", RGB(0, 0, 0)},
    {"TitleText", RGB(255, 255, 255)},
    {"ActiveBorder", RGB(192, 192, 192)},
    {"InactiveBorder", RGB(192, 192, 192)},
    {"AppWorkspace", RGB(255, 255, 255)},
    {"Hilight", RGB(0, 0, 128)},
    {"HilightText", RGB(255, 255, 255)},
    {"ButtonFace", RGB(192, 192, 192)},
    {"ButtonShadow", RGB(128, 128, 128)},
    {"GrayText", RGB(128, 128, 128)},
    {"ButtonText", RGB(0, 0, 0)},
    {"InactiveTitleText", RGB(0, 0, 0)},
    {"ButtonHilight", RGB(255, 255, 255)},
}};

// "r g b" as Windows 3.1 reads it: up to three decimal numbers divided by blanks or commas, each
// kept to its low byte; a missing component is 0. Text with no number at all is not a colour.
bool ParseColor(const char* text, COLORREF& color)
{
    unsigned parts[3] = {0, 0, 0};
    int found = 0;
    const char* p = text;
    while (*p && found < 3) {
        while (*p == ' ' || *p == '\t' || *p == ',')
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            break;
        unsigned value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            value = value * 10 + unsigned(*p++ - '0');
        parts[found++] = value & 0xFF;
    }
    if (found == 0)
        return false;
    color = RGB(BYTE(parts[0]), BYTE(parts[1]), BYTE(parts[2]));
    return true;
}

} // namespace

DWORD GetVersion() { return host::Host::Current().Version(); }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return host::Host::Current().ScreenWidth();
    case SM_CYSCREEN:
        return host::Host::Current().ScreenHeight();
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return 0;
    const ColorKey& key = kColorKeys[std::size_t(index)];
    char buffer[64];
    GetPrivateProfileString("colors", key.name, "", buffer, sizeof buffer, "win.ini");
    COLORREF color = key.fallback;
    if (!ParseColor(buffer, color))
        return key.fallback;
    return color;
}

DWORD GetTickCount() { return host::Host::Current().TickCount(); }

void GetLocalTime(SYSTEMTIME* time)
{
    if (time)
        *time = host::Host::Current().LocalTime();
}

UINT waveOutGetNumDevs() { return host::Host::Current().WaveOutDeviceCount(); }

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni)
{
    std::string path;
    if (uiAction == SPI_SETDESKWALLPAPER && pvParam)
        path = static_cast<const char*>(pvParam);
    return host::Host::Current().SystemParametersInfo(uiAction, uiParam, path, fWinIni) ? TRUE : FALSE;
}

} // namespace win
