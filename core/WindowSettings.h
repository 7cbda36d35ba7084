#pragma once
// The program-wide values of section WindowSettings of the settings file, one per key and named
// like it, with the keys' defaults.
#include <cstdint>
#include <string>

// The settings file, named bare so that the profile functions find it in the Windows directory.
inline constexpr const char* kSettingsFile = "Morvane.Ini";
inline constexpr const char* kWindowSettings = "WindowSettings";

struct WindowSettings {
    std::int16_t Top = 10;
    std::int16_t Left = 10;
    std::int16_t Height = 36;
    std::int16_t Width = 36;
    std::int16_t SndTimer = 60;
    std::int16_t BMPTimer = 10;
    std::int16_t SSTimer = 15;
    bool AlwaysOnTop = false;
    bool BMPChange = false;
    bool SSChange = false;
    bool SndChange = false;
    bool ClockEnab = true;
    bool SSLaunch = true;
    bool WallLaunch = false;
    std::int16_t MethodChng = 0;
    std::int16_t LastBMP = 0;
    std::int16_t LastSS = 0;
    std::int16_t HookType = 0;
    std::int16_t ClockColor = 1;
    std::int16_t BtnSize = 38;
    std::string WaveDir;
    std::string BMPDir;
    std::string SSDir;

    // Every key from the settings file; absent or malformed keys take their defaults, and the
    // three directories default to the Windows directory.
    static WindowSettings Read(const std::string& windowsDir);
};

// True when the settings file does not exist yet: "<WindowsDir>\Morvane.Ini".
bool IsFirstRun(const std::string& windowsDir);
