#include "config/ConfigSave.h"

#include "core/ProgramValues.h"
#include "hooklib/Kestrix.h"
#include "platform/vcl/TIniFile.h"

void TakeGeneralSetup(const GeneralSetupChoice& choice, WindowSettings& settings, bool& launchListChanged)
{
    settings.BMPChange = choice.bmpChange;
    settings.SSChange = choice.ssChange;
    settings.SndChange = choice.sndChange;
    if (choice.hookType)
        settings.HookType = *choice.hookType;
    if (choice.methodChng)
        settings.MethodChng = *choice.methodChng;
    if (choice.clockEnab != settings.ClockEnab)
        launchListChanged = true;
    settings.ClockEnab = choice.clockEnab;
    settings.SSLaunch = choice.ssLaunch;
    settings.WallLaunch = choice.wallLaunch;
    for (std::size_t i = 0; i < choice.colorDown.size(); ++i)
        if (choice.colorDown[i])
            settings.ClockColor = std::int16_t(i + 1);
}

void WriteGeneralSettings(vcl::TIniFile& ini, const WindowSettings& settings)
{
    ini.WriteBool(kWindowSettings, "BMPChange", settings.BMPChange);
    ini.WriteBool(kWindowSettings, "SSChange", settings.SSChange);
    ini.WriteBool(kWindowSettings, "SndChange", settings.SndChange);
    ini.WriteBool(kWindowSettings, "ClockEnab", settings.ClockEnab);
    ini.WriteBool(kWindowSettings, "SSLaunch", settings.SSLaunch);
    ini.WriteBool(kWindowSettings, "WallLaunch", settings.WallLaunch);
    ini.WriteInteger(kWindowSettings, "HookType", settings.HookType);
    ini.WriteInteger(kWindowSettings, "MethodChng", settings.MethodChng);
    ini.WriteInteger(kWindowSettings, "ClockColor", settings.ClockColor);
}

void SaveConfiguration(const ConfigLists& lists, std::int16_t buttonSize, const GeneralSetupChoice& choice)
{
    vcl::TIniFile ini(kSettingsFile);
    lists.sounds.Save(ini, Settings);
    lists.wallpapers.Save(ini, Settings);
    // The screen-saver switch goes to the system before the General Setup values are taken, so
    // it is the check box's choice, not the setting this OK replaces.
    lists.savers.Save(ini, Settings, choice.ssChange);
    lists.launch.Save(ini);
    ini.WriteInteger(kWindowSettings, "BtnSize", buttonSize);
    Settings.BtnSize = buttonSize;
    TakeGeneralSetup(choice, Settings, LaunchListChanged);
    WriteGeneralSettings(ini, Settings);
    SyncSoundHook(Settings.SndChange);
}

void SyncSoundHook(bool sndChange)
{
    const bool installed = ISSOUNDHOOKINSTALLED();
    if (!sndChange && installed)
        INSTALLSOUNDHOOK(0);
    else if (sndChange && !installed)
        INSTALLSOUNDHOOK(1);
}
