#pragma once
// The stored forms of the four lists of the settings file, and the rows the dialog keeps for them.
#include "core/TGroupItem.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kLaunchSection = "LaunchBtns";
inline constexpr const char* kDesktopSection = "Desktop";
inline constexpr const char* kScreenSaverSection = "ScreenSaver";
// Keys "0" to this number are read back from the wallpaper and screen-saver lists.
constexpr int kLastListKey = 150;
constexpr int kMaxLaunchEntries = 16;

namespace vcl {
class TIniFile;
}

// The values of keys "0" to kLastListKey of a section, in key order, the empty ones left out.
std::vector<std::string> NumberedValues(const vcl::TIniFile& settings, const char* section);

// "Launch(n)", the key of launch entry n.
std::string LaunchKey(int n);
// A stored launch entry becomes a record only when its icon file (comma field 4) exists.
std::optional<TGroupItem> LaunchEntryFromStored(const std::string& value);

// The launch entries a first run adds, for the files present in the current directory:
// read-me first, then help.
std::vector<std::string> FirstRunItemLines(const std::string& windowsDir, const std::string& currentDir);

struct SoundEvent {
    const char* name;        // the WIN.INI [sounds] key
    const char* description; // appended to the wave when written to WIN.INI
    std::string Section() const { return std::string("sounds.") + name; }
};
extern const std::array<SoundEvent, 7> kSoundEvents;

// A stored wave of an event's section, kept only when the file exists.
std::optional<std::string> WaveFromStored(const std::string& value);
// The wave of a WIN.INI [sounds] value ("file,description"), not tested for existence.
std::string WaveFromWinIni(const std::string& value);
// The WIN.INI [sounds] value for a wave of this event.
std::string WinIniSoundValue(const std::string& wave, const SoundEvent& event);

struct WallpaperRow {
    std::string line; // file name, tab, full path
    bool tiled = false;
};
// The last component of a DOS path: the text after its last backslash or colon.
std::string FileNamePart(std::string_view path);
// The row of a file: its name, a tab, the path.
WallpaperRow WallpaperRowOf(const std::string& path, bool tiled);
// "path^tile" -> its row, when the path names an existing file.
std::optional<WallpaperRow> WallpaperRowFromStored(const std::string& value);
// A row's stored form: its full path (field 2 by tab), "^", "1" when tiled else "0".
std::string StoredWallpaper(const std::string& line, bool tiled);

// "description^path" -> "description<tab>^path", when the path names an existing file.
std::optional<std::string> SaverLineFromStored(const std::string& value);
// A row's stored form: field 1 by tab, "^", field 2 by "^".
std::string StoredSaver(const std::string& line);
