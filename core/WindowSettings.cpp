#include "core/WindowSettings.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TIniFile.h"

WindowSettings WindowSettings::Read(const std::string& windowsDir)
{
    vcl::TIniFile ini(kSettingsFile);
    const WindowSettings d;
    WindowSettings s;
    auto integer = [&](const char* key, std::int16_t fallback) {
        return std::int16_t(ini.ReadInteger(kWindowSettings, key, fallback));
    };
    auto boolean = [&](const char* key, bool fallback) { return ini.ReadBool(kWindowSettings, key, fallback); };
    s.Top = integer("Top", d.Top);
    s.Left = integer("Left", d.Left);
    s.Height = integer("Height", d.Height);
    s.Width = integer("Width", d.Width);
    s.SndTimer = integer("SndTimer", d.SndTimer);
    s.BMPTimer = integer("BMPTimer", d.BMPTimer);
    s.SSTimer = integer("SSTimer", d.SSTimer);
    s.AlwaysOnTop = boolean("AlwaysOnTop", d.AlwaysOnTop);
    s.BMPChange = boolean("BMPChange", d.BMPChange);
    s.SSChange = boolean("SSChange", d.SSChange);
    s.SndChange = boolean("SndChange", d.SndChange);
    s.ClockEnab = boolean("ClockEnab", d.ClockEnab);
    s.SSLaunch = boolean("SSLaunch", d.SSLaunch);
    s.WallLaunch = boolean("WallLaunch", d.WallLaunch);
    s.MethodChng = integer("MethodChng", d.MethodChng);
    s.LastBMP = integer("LastBMP", d.LastBMP);
    s.LastSS = integer("LastSS", d.LastSS);
    s.HookType = integer("HookType", d.HookType);
    s.ClockColor = integer("ClockColor", d.ClockColor);
    s.BtnSize = integer("BtnSize", d.BtnSize);
    s.WaveDir = ini.ReadString(kWindowSettings, "WaveDir", windowsDir);
    s.BMPDir = ini.ReadString(kWindowSettings, "BMPDir", windowsDir);
    s.SSDir = ini.ReadString(kWindowSettings, "SSDir", windowsDir);
    return s;
}

bool IsFirstRun(const std::string& windowsDir) { return !vcl::FileExists(windowsDir + "\\Morvane.Ini"); }
