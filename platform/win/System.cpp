/*
 * Answers system queries from two sources: the host (version, screen, clock, sound) and WIN.INI,
 * read through the profile functions (colours, event sounds, wallpaper tiling). Colours and sounds
 * are looked up again at each call, as this code keeps no copy. SystemParametersInfo works in a
 * fixed order, first the host, then the file, then the messages to this program's windows, and a
 * failure at one step skips the later ones.
 */
#include "platform/win/System.h"

#include "platform/dos/DosNamespace.h"
#include "platform/host/DesktopParameters.h"
#include "platform/host/Machine.h"
#include "platform/host/Sound.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Profile.h"
#include "platform/win/Window.h"

#include <array>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

namespace win {

namespace {

// A row's place in the table is its colour index, so the rows must keep the order of the COLOR_
// constants. Too many rows do not compile, but a missing one would leave a null name at the end.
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
        // Whatever is not a digit here ends the reading, and the numbers found so far stand: "255
        // 128 x" gives 255, 128 and 0. A minus sign ends it as well.
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            break;
        unsigned value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            value = value * 10 + unsigned(*p++ - '0');
        // 300 becomes 44. Unsigned overflow in a very long number wraps and leaves this low byte
        // correct.
        parts[found++] = value & 0xFF;
    }
    if (found == 0)
        return false;
    color = RGB(BYTE(parts[0]), BYTE(parts[1]), BYTE(parts[2]));
    return true;
}

// Where Windows records a set action in WIN.INI, and the value it writes.
struct WinIniRecord {
    const char* section;
    const char* key;
    std::string value;
};

// Doubles as the list of supported actions: for one without a record, SystemParametersInfo answers
// FALSE before the host is asked.
std::optional<WinIniRecord> RecordOf(UINT action, UINT uiParam, const std::string& path)
{
    switch (action) {
    case SPI_SETSCREENSAVEACTIVE:
        return WinIniRecord{"windows", "ScreenSaveActive", uiParam != 0 ? "1" : "0"};
    case SPI_SETSCREENSAVETIMEOUT:
        return WinIniRecord{"windows", "ScreenSaveTimeOut", std::to_string(uiParam)};
    case SPI_SETDESKWALLPAPER:
        return WinIniRecord{"Desktop", "Wallpaper", path};
    default:
        return std::nullopt;
    }
}

} // namespace

DWORD GetVersion() { return host::Machine::Current().Version(); }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return host::Machine::Current().ScreenWidth();
    case SM_CYSCREEN:
        return host::Machine::Current().ScreenHeight();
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
    // A missing key gives the empty default, which ParseColor rejects, so an absent entry and an
    // unreadable one both end in the fallback.
    GetPrivateProfileString("colors", key.name, "", buffer, sizeof buffer, "win.ini");
    COLORREF color = key.fallback;
    if (!ParseColor(buffer, color))
        return key.fallback;
    return color;
}

DWORD GetTickCount() { return host::Machine::Current().TickCount(); }

void GetLocalTime(SYSTEMTIME* time)
{
    if (time)
        *time = host::Machine::Current().LocalTime();
}

UINT waveOutGetNumDevs() { return host::Sound::Current().WaveOutDeviceCount(); }

BOOL MessageBeep(UINT uType)
{
    const char* event = "SystemDefault";
    // Only the icon bits choose the event, so the button bits of a message box type do no harm:
    // MB_ICONQUESTION | MB_YESNO is 0x24 and masks to 0x20. A type without an icon keeps
    // SystemDefault.
    switch (uType & 0x00F0) {
    case MB_ICONHAND:
        event = "SystemHand";
        break;
    case MB_ICONQUESTION:
        event = "SystemQuestion";
        break;
    case MB_ICONEXCLAMATION:
        event = "SystemExclamation";
        break;
    case MB_ICONASTERISK:
        event = "SystemAsterisk";
        break;
    }
    const std::string wave = EventSoundWave(event);
    if (!wave.empty())
        host::Sound::Current().PlayEventWave(wave);
    return TRUE;
}

std::string EventSoundWave(const char* event)
{
    char value[256];
    GetPrivateProfileString("sounds", event, "", value, sizeof value, "win.ini");
    // With no comma the whole value is taken. "chord.wav,Chord" leaves "chord.wav", which gets the
    // Windows directory and a backslash in front below.
    std::string wave(value, std::strcspn(value, ","));
    // For a value of blanks only, the search gives npos and everything is erased; the next line
    // then adds 1 to npos, which makes 0, and erases nothing more.
    wave.erase(0, wave.find_first_not_of(' '));
    wave.erase(wave.find_last_not_of(' ') + 1);
    // A colon or backslash anywhere marks the name as already having a drive or folder, and it is
    // left as it is.
    if (!wave.empty() && wave.find_first_of(":\\") == std::string::npos)
        wave = dos::DosNamespace::WindowsDirectory() + "\\" + wave;
    return wave;
}

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni)
{
    std::string path;
    // Other actions never have pvParam read; for them, and for a null wallpaper pointer, the path
    // stays empty.
    if (uiAction == SPI_SETDESKWALLPAPER && pvParam)
        path = static_cast<const char*>(pvParam);
    const auto record = RecordOf(uiAction, uiParam, path);
    // The machine is told how to show the wallpaper; it never reads WIN.INI itself.
    host::WallpaperStyle style;
    // Only a TileWallPaper of exactly 1 counts as tiled. The other actions pass the style with its
    // defaults.
    if (record && uiAction == SPI_SETDESKWALLPAPER)
        style = {GetPrivateProfileInt("Desktop", "TileWallPaper", 0, "win.ini") == 1, GetSysColor(COLOR_BACKGROUND)};
    if (!record || !host::DesktopParameters::Current().SetParameter(uiAction, uiParam, path, style, fWinIni))
        return FALSE;
    // Reached only after the host has accepted the setting. If the write fails, the setting stays
    // in force, but the answer is FALSE and no window is told.
    if ((fWinIni & SPIF_UPDATEINIFILE)
        && !WritePrivateProfileString(record->section, record->key, record->value.c_str(), "win.ini"))
        return FALSE;
    // Only this program's windows hear of it: other programs do not read this layer's WIN.INI.
    if (fWinIni & SPIF_SENDWININICHANGE)
        for (const HWND hwnd : OwnWindowHandles())
            PostMessage(hwnd, WM_WININICHANGE, 0, 0);
    return TRUE;
}

} // namespace win
