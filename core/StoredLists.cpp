/*
 * Converts between the values stored in the settings file or WIN.INI and the rows the lists hold,
 * taking stored values apart with GetField. The functions that rebuild rows from the settings file
 * return nothing when the file they test does not exist, and the lists' Load methods skip those
 * entries.
 */
#include "core/StoredLists.h"

#include "core/GetField.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TIniFile.h"

// SoundOutline::EventOf adds up the lengths of these names to find where each starts in
// kEventNames, so names and order must match that string.
const std::array<SoundEvent, 7> kSoundEvents{{
    {"SystemAsterisk", "Asterisk"},
    {"SystemDefault", "Default Beep"},
    {"SystemExclamation", "Exclamation"},
    {"SystemExit", "Windows Exit"},
    {"SystemHand", "Critical Stop"},
    {"SystemQuestion", "Question"},
    {"SystemStart", "Windows Start"},
}};

std::vector<std::string> NumberedValues(const vcl::TIniFile& settings, const char* section)
{
    std::vector<std::string> values;
    // A gap does not end the scan: keys 0 and 5 alone give two values, at places 0 and 1 of the
    // result.
    for (int key = 0; key <= kLastListKey; ++key)
        if (std::string value = settings.ReadString(section, std::to_string(key), ""); !value.empty())
            values.push_back(std::move(value));
    return values;
}

std::string LaunchKey(int n) { return "Launch(" + std::to_string(n) + ")"; }

std::optional<TGroupItem> LaunchEntryFromStored(const std::string& value)
{
    const std::string iconFile = GetField(value, ",", 4);
    if (iconFile.empty() || !vcl::FileExists(iconFile))
        return std::nullopt;
    return TGroupItem(value);
}

std::vector<std::string> FirstRunItemLines(const std::string& windowsDir, const std::string& currentDir)
{
    struct FirstRunEntry {
        const char* file;
        const char* title;
        const char* program;
        const char* argument;
    };
    static constexpr FirstRunEntry kEntries[] = {
        {"\\readme.txt", "Read Me", "\\NOTEPAD.EXE", "\\readme.txt"},
        {"\\morvane.hlp", "Tessaly Help", "\\WINHELP.EXE", "\\MORVANE.HLP"},
    };
    std::vector<std::string> lines;
    for (const auto& entry : kEntries) {
        if (!vcl::FileExists(currentDir + entry.file))
            continue;
        const std::string program = windowsDir + entry.program;
        // With C:\WINDOWS and C:\APP the first line is "Read Me","C:\WINDOWS\NOTEPAD.EXE
        // C:\APP\readme.txt",C:\WINDOWS,C:\WINDOWS\NOTEPAD.EXE,0,0,0,0,0. The program doubles as
        // the icon file, which LaunchEntryFromStored tests when the line is loaded again.
        lines.push_back(std::string(CutText("\"" + std::string(entry.title) + "\",\"" + program + " " +
                                            currentDir + entry.argument + "\"," + windowsDir + "," +
                                            program + ",0,0,0,0,0")));
    }
    return lines;
}

std::optional<std::string> WaveFromStored(const std::string& value)
{
    if (value.empty() || !vcl::FileExists(value))
        return std::nullopt;
    return value;
}

std::string WaveFromWinIni(const std::string& value) { return GetField(value, ",", 1); }

std::string WinIniSoundValue(const std::string& wave, const SoundEvent& event)
{
    return std::string(CutText(wave + "," + event.description));
}

std::optional<WallpaperRow> WallpaperRowFromStored(const std::string& value)
{
    const std::string path = GetField(value, "^", 1);
    if (path.empty() || !vcl::FileExists(path))
        return std::nullopt;
    // A missing or non-numeric tile field counts as 0, not tiled; any number above 0 means tiled.
    return WallpaperRowOf(path, vcl::StrToIntDef(GetField(value, "^", 2), 0) > 0);
}

std::string FileNamePart(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

WallpaperRow WallpaperRowOf(const std::string& path, bool tiled)
{
    return WallpaperRow{std::string(CutText(FileNamePart(path) + "\t" + path)), tiled};
}

std::string StoredWallpaper(const std::string& line, bool tiled)
{
    return GetField(line, "\t", 2) + (tiled ? "^1" : "^0");
}

std::optional<std::string> SaverLineFromStored(const std::string& value)
{
    const std::string path = GetField(value, "^", 2);
    if (path.empty() || !vcl::FileExists(path))
        return std::nullopt;
    return std::string(CutText(GetField(value, "^", 1) + "\t^" + path));
}

std::string StoredSaver(const std::string& line)
{
    // The row has a tab before its "^", so the description is taken by tab; splitting it by "^"
    // would leave the tab in the stored value.
    return GetField(line, "\t", 1) + "^" + GetField(line, "^", 2);
}
