/*
 * One table pairs each key's name with a pointer to its member and a default, and the constructor,
 * Read and WriteWindowSettings all work from it. Each of them visits the member pointer, whose
 * type selects the integer, boolean or string handling. Read opens the settings file itself, while
 * WriteWindowSettings uses the one its caller passes.
 */
#include "core/WindowSettings.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TIniFile.h"

#include <algorithm>

namespace {

using S = WindowSettings;

// In the description's order, a line per group: place and size, intervals, switches, numbers, folders.
constexpr std::array<WindowSettingKey, 23> kKeys{{
    {"Top", &S::Top, 10}, {"Left", &S::Left, 10}, {"Height", &S::Height, 36}, {"Width", &S::Width, 36},
    {"SndTimer", &S::SndTimer, 60}, {"BMPTimer", &S::BMPTimer, 10}, {"SSTimer", &S::SSTimer, 15},
    {"AlwaysOnTop", &S::AlwaysOnTop, false}, {"BMPChange", &S::BMPChange, false}, {"SSChange", &S::SSChange, false},
    {"SndChange", &S::SndChange, false}, {"ClockEnab", &S::ClockEnab, true}, {"SSLaunch", &S::SSLaunch, true},
    {"WallLaunch", &S::WallLaunch, false},
    {"MethodChng", &S::MethodChng, 0}, {"LastBMP", &S::LastBMP, 0}, {"LastSS", &S::LastSS, 0},
    {"HookType", &S::HookType, 0}, {"ClockColor", &S::ClockColor, 1}, {"BtnSize", &S::BtnSize, kDefaultButtonSize},
    {"WaveDir", &S::WaveDir}, {"BMPDir", &S::BMPDir}, {"SSDir", &S::SSDir},
}};

// Joins several lambdas into one callable, from which std::visit picks the overload for the
// pointer type held. A new member type needs a lambda at each visit, or the visit does not
// compile.
template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelled out for compilers without aggregate deduction (the fuzz build's clang).
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

const std::array<WindowSettingKey, 23>& WindowSettingKeys() { return kKeys; }

WindowSettings::WindowSettings()
{
    // The numbers and switches have no initialisers of their own, so one without a row in the
    // table would be left indeterminate. The strings construct themselves empty and need nothing
    // here.
    for (const WindowSettingKey& key : kKeys)
        std::visit(Overloaded{[&](std::int16_t S::*m) { this->*m = key.fallback; },
                              [&](bool S::*m) { this->*m = key.fallback != 0; }, [](std::string S::*) {}},
                   key.member);
}

WindowSettings WindowSettings::Read(const std::string& windowsDir)
{
    vcl::TIniFile ini(kSettingsFile);
    WindowSettings s;
    for (const WindowSettingKey& key : kKeys)
        std::visit(Overloaded{[&](std::int16_t S::*m) {
                                  // The cast keeps the low 16 bits of the number read, so 65537
                                  // would become 1.
                                  s.*m = std::int16_t(ini.ReadInteger(kWindowSettings, key.name, key.fallback));
                              },
                              [&](bool S::*m) { s.*m = ini.ReadBool(kWindowSettings, key.name, key.fallback != 0); },
                              [&](std::string S::*m) { s.*m = ini.ReadString(kWindowSettings, key.name, windowsDir); }},
                   key.member);
    return s;
}

void WriteWindowSettings(vcl::TIniFile& ini, const WindowSettings& settings,
                         std::initializer_list<WindowSettingMember> members)
{
    for (const WindowSettingMember& member : members) {
        // Two members are equal when they have the same type and point to the same field. Each
        // member passed in must have a row in the table, as the result is used without a test for
        // the end.
        const auto key = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& k) { return k.member == member; });
        std::visit(Overloaded{[&](std::int16_t S::*m) { ini.WriteInteger(kWindowSettings, key->name, settings.*m); },
                              [&](bool S::*m) { ini.WriteBool(kWindowSettings, key->name, settings.*m); },
                              [&](std::string S::*m) { ini.WriteString(kWindowSettings, key->name, settings.*m); }},
                   member);
    }
}

// Ask this before the first write to the settings file, since writing creates it.
bool IsFirstRun(const std::string& windowsDir) { return !vcl::FileExists(windowsDir + "\\Morvane.Ini"); }
