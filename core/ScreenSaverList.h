#pragma once
// The screen-saver list's rows (description, tab, "^", full path); the screen-saver changer
// picks from them.
#include "core/RowList.h"
#include "core/StoredLists.h"

#include <string>
#include <vector>

namespace vcl {
class TIniFile;
}
struct WindowSettings;

class ScreenSaverList : public RowList<std::string> {
public:
    // Rows past key "150" would not come back at the next start.
    static constexpr int kMaxRows = kLastListKey + 1;

    // Keys "0" to "150" of ScreenSaver in order; empty values and missing files are skipped.
    // Then gives the system the values' SSChange and SSTimer as its screen-saver settings.
    void Load(const vcl::TIniFile& settings, const WindowSettings& values);
    // Erases ScreenSaver, writes SSTimer and SSDir, then each non-empty row under its index; then
    // gives the system `active` as its screen-saver switch (the SSChange this save stores) and
    // the delay SSTimer (seconds, at most the 65535 the system's field holds).
    void Save(vcl::TIniFile& settings, const WindowSettings& values, bool active) const;
};
