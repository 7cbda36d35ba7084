#pragma once
// The wallpaper list's rows (file name, tab, full path) with their tile marks; the wallpaper
// changer picks from them.
#include "core/RowList.h"
#include "core/StoredLists.h"

#include <vector>

namespace vcl {
class TIniFile;
}
struct WindowSettings;

class WallpaperList : public RowList<WallpaperRow> {
public:
    // Rows past key "150" would not come back at the next start.
    static constexpr int kMaxRows = kLastListKey + 1;

    void SetTiled(int index, bool tiled) { m_rows[std::size_t(index)].tiled = tiled; }

    // Keys "0" to "150" of Desktop in order; empty values and missing files are skipped.
    void Load(const vcl::TIniFile& settings);
    // Erases Desktop, writes BMPTimer and BMPDir, then each non-empty row under its index.
    void Save(vcl::TIniFile& settings, const WindowSettings& values) const;
};
