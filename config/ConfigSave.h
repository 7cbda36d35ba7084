#pragma once
// The dialog's save at OK, in its order: sounds, wallpapers, screen savers, launch entries with
// the button size, then the General Setup values; a refused write raises and leaves the rest of
// the save undone. Then the end-of-sound hook follows SndChange.
#include <array>
#include <cstdint>
#include <optional>

namespace vcl {
class TIniFile;
}
struct ProgramState;
struct WindowSettings;

// The General Setup controls as OK finds them.
struct GeneralSetupChoice {
    bool bmpChange = false;
    bool ssChange = false;
    bool sndChange = false;
    // The radio groups' item indexes; nullopt when no item is set (a stored value out of range),
    // which keeps the stored value.
    std::optional<std::int16_t> hookType;
    std::optional<std::int16_t> methodChng;
    bool clockEnab = true;
    bool ssLaunch = true;
    bool wallLaunch = false;
    // Lime, red, aqua, yellow: which colour buttons are down.
    std::array<bool, 4> colorDown{};
};

// Into the settings in memory; the clock appearing or going sets launchListChanged, since the
// buttons move with it. With no colour button down ClockColor keeps its value.
void TakeGeneralSetup(const GeneralSetupChoice& choice, WindowSettings& settings, bool& launchListChanged);
// BMPChange, SSChange, SndChange, ClockEnab, SSLaunch, WallLaunch, HookType, MethodChng, ClockColor.
void WriteGeneralSettings(vcl::TIniFile& ini, const WindowSettings& settings);

// The whole save of the program's lists and settings into the settings file and the program's
// state, the sound hook last.
void SaveConfiguration(ProgramState& state, std::int16_t buttonSize, const GeneralSetupChoice& choice);
// Installs the end-of-sound hook when sounds are to change and it is missing, removes it when not.
void SyncSoundHook(bool sndChange);
