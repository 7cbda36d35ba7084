#pragma once
// The values of section WindowSettings of the settings file, one member per key and named like
// it, and the one table of the keys: name, member and default, which reads and writes them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

namespace vcl {
class TIniFile;
}

// The settings file, named bare so that the profile functions find it in the Windows directory.
inline constexpr const char* kSettingsFile = "Morvane.Ini";
inline constexpr const char* kWindowSettings = "WindowSettings";
// The edge of a launch button until the user picks another size.
constexpr std::int16_t kDefaultButtonSize = 38;

struct WindowSettings {
    // Every key at its default; the three directories empty until Read gives them the Windows one.
    WindowSettings();

    // The bar's place and client size at start.
    std::int16_t Top, Left, Height, Width;
    std::int16_t SndTimer, BMPTimer, SSTimer;
    bool AlwaysOnTop, BMPChange, SSChange, SndChange, ClockEnab, SSLaunch, WallLaunch;
    std::int16_t MethodChng, LastBMP, LastSS, HookType, ClockColor, BtnSize;
    std::string WaveDir, BMPDir, SSDir;

    // Every key from the settings file; absent or malformed keys take their defaults, and the
    // three directories default to the Windows directory.
    static WindowSettings Read(const std::string& windowsDir);
};

using WindowSettingMember =
    std::variant<std::int16_t WindowSettings::*, bool WindowSettings::*, std::string WindowSettings::*>;

struct WindowSettingKey {
    const char* name;
    WindowSettingMember member;
    // An integer's or a boolean's default; a directory's is the Windows directory.
    std::int16_t fallback = 0;
};

// The keys in the order of the settings file's description.
const std::array<WindowSettingKey, 23>& WindowSettingKeys();

// Writes the keys of these members in the order given: integers in decimal, booleans as 1 or 0.
void WriteWindowSettings(vcl::TIniFile& ini, const WindowSettings& settings,
                         std::initializer_list<WindowSettingMember> members);

// True when the settings file does not exist yet: "<WindowsDir>\Morvane.Ini".
bool IsFirstRun(const std::string& windowsDir);
