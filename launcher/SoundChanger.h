#pragma once
// The sound changer: once the sound interval has passed, each event of the sounds outline that
// has waves takes one of them at random, and the chosen values go to WIN.INI [sounds] in one
// replacement of the file.
#include <string>

class SoundOutline;
struct ProgramState;

class SoundChanger {
public:
    SoundChanger(ProgramState& state, const SoundOutline& outline);

    // Changes the sounds when more than SndTimer seconds have passed since the last change, or
    // the clock is before it (after midnight); a refused write raises and leaves WIN.INI and the
    // time base as they were.
    void Change();

private:
    // A new wave for each event that has waves in the outline.
    void PickSounds();
    // The last outline row whose text is exactly key; -1 when none is.
    int FindEventNode(const std::string& key) const;

    ProgramState& m_state;
    const SoundOutline& m_outline;
};
