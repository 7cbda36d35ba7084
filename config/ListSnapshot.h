#pragma once
// The four lists as they stood when the dialog was shown, for Cancel to put back. The launch
// lines keep their records (the same records, not copies); wallpaper rows keep their marks
// beside the text, so a path holding "^" comes back whole.
#include "core/ProgramLists.h"

#include <optional>

class ListSnapshot {
public:
    void Take(const ProgramLists& lists);
    // Puts back launch list, sounds outline, wallpaper list and screen-saver list, in that
    // order; nothing when no snapshot is held.
    void Restore(ProgramLists& lists) const;
    // Drops the snapshot and with it its hold on the launch records.
    void Release() { m_lists.reset(); }

private:
    std::optional<ProgramLists> m_lists;
};
