#pragma once
// The wallpaper changer: the next row of the wallpaper list, in turn or at random, becomes the
// desktop wallpaper, when the interval has passed or when forced by a click on the clock.
#include <functional>
#include <string>

class WallpaperList;
struct ProgramState;

class WallpaperChanger {
public:
    // `showName` is told the file name of each wallpaper set, before it is set.
    WallpaperChanger(ProgramState& state, const WallpaperList& list, std::function<void(const std::string&)> showName);

    // Changes the wallpaper when forced, or when more than BMPTimer minutes have passed since
    // the last change or the clock is before it; an empty list only shows a warning.
    void Change(bool force);

private:
    ProgramState& m_state;
    const WallpaperList& m_list;
    std::function<void(const std::string&)> m_showName;
};
