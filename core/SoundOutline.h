#pragma once
// The sounds outline's rows: each event (level 1, its WIN.INI [sounds] key) followed by its wave
// files (level 2). The sound changer reads the rows as they stand.
#include "core/RowList.h"

#include <string>
#include <vector>

namespace vcl {
class TIniFile;
}
struct WindowSettings;
struct SoundEvent;

struct OutlineRow {
    int level = 1;
    std::string text;
    bool operator==(const OutlineRow&) const = default;
};

class SoundOutline : public RowList<OutlineRow> {
public:
    // The seven event keys run together; where an event's name first occurs in it picks its section.
    static constexpr const char* kEventNames =
        "SystemAsteriskSystemDefaultSystemExclamationSystemExitSystemHandSystemQuestionSystemStart";

    // Adds a wave as the last child of the selected event row, or of the event above the
    // selected wave row; the new row's index, or -1 when there is no such event.
    int AddWave(int selected, std::string path);
    // Deletes a wave row; an event row or a row out of range stays.
    bool DeleteWave(int row);

    // The events WIN.INI [sounds] has among the seven, sorted without case, each with its stored
    // waves that exist, or else its WIN.INI wave untested.
    void Load(const vcl::TIniFile& settings, const vcl::TIniFile& winIni);
    // SndTimer and WaveDir; then, unless the outline is empty, the seven sections anew.
    void Save(vcl::TIniFile& settings, const WindowSettings& values) const;

    // The event whose section an event row's name selects: the one starting where the name first
    // occurs in kEventNames; nullptr when that is no event's start.
    static const SoundEvent* EventOf(const std::string& eventName);
};
