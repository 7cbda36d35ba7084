#include "config/ConfigSave.h"

#include "core/ProgramState.h"
#include "hooklib/Kestrix.h"
#include "platform/vcl/IniSave.h"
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
    using S = WindowSettings;
    WriteWindowSettings(ini, settings,
                        {&S::BMPChange, &S::SSChange, &S::SndChange, &S::ClockEnab, &S::SSLaunch, &S::WallLaunch,
                         &S::HookType, &S::MethodChng, &S::ClockColor});
}

void SaveConfiguration(ProgramState& state, std::int16_t buttonSize, const GeneralSetupChoice& choice)
{
    // Every file of the save is replaced once, at the end, or not at all; the values held take
    // the new ones only when it is done.
    WindowSettings settings = state.Settings;
    bool launchListChanged = state.LaunchListChanged;
    vcl::IniSave save;
    vcl::TIniFile ini(kSettingsFile);
    const ProgramLists& lists = state.Lists;
    lists.Sounds.Save(ini, settings);
    lists.Wallpapers.Save(ini, settings);
    // The screen-saver switch goes to the system before the General Setup values are taken, so
    // it is the check box's choice, not the setting this OK replaces.
    lists.Savers.Save(ini, settings, choice.ssChange);
    lists.Launch.Save(ini);
    settings.BtnSize = buttonSize;
    WriteWindowSettings(ini, settings, {&WindowSettings::BtnSize});
    TakeGeneralSetup(choice, settings, launchListChanged);
    WriteGeneralSettings(ini, settings);
    save.Commit();
    state.Settings = std::move(settings);
    state.LaunchListChanged = launchListChanged;
    SyncSoundHook(state.Settings.SndChange);
}

void SyncSoundHook(bool sndChange)
{
    const bool installed = ISSOUNDHOOKINSTALLED();
    if (!sndChange && installed)
        INSTALLSOUNDHOOK(0);
    else if (sndChange && !installed)
        INSTALLSOUNDHOOK(1);
}
