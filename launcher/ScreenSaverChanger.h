#pragma once
// The screen-saver changer: the next row of the screen-saver list, in turn or at random,
// becomes the system's screen saver, after a saver has run or at a click on the clock. It also
// tells whether a saver is running: one is when the active window's module ends in ".SCR".
#include <functional>
#include <string>

class ScreenSaverList;
struct ProgramState;

class ScreenSaverChanger {
public:
    // `showName` is told the description of each saver set, before it is set.
    ScreenSaverChanger(ProgramState& state, const ScreenSaverList& list, std::function<void(const std::string&)> showName);

    // Whether the active window belongs to a module whose second dot field is "SCR", any case.
    static bool SaverRunning();
    // The timer's part: a running saver is remembered, and at the first tick after it ended the
    // saver changes once, when SSChange is on and the list has rows.
    void Tick(bool saverRunning);
    // Sets the next saver; an empty list changes nothing.
    void Change();

private:
    ProgramState& m_state;
    const ScreenSaverList& m_list;
    std::function<void(const std::string&)> m_showName;
};
