#pragma once
// The bar's part in readying the Windows runner: once the bar is up, the runner's prefix is
// prepared in the background when a saver that only the runner runs is SYSTEM.INI's saver, in
// the saver list or in the Windows directory; while a preparation has run for a second, the
// clock panel's hint says so.
#include "platform/types/WinTypes.h"

class TClockPanel;
struct ProgramState;

class RunnerPreparation {
public:
    explicit RunnerPreparation(const ProgramState& state) : m_state(state) {}

    // Looks for such a saver and, when there is one, starts the preparation.
    void Start();
    // The timer's part: shows and removes the note; allocates nothing while nothing changes.
    void Tick(TClockPanel& clock);

private:
    bool FindsRunnerSaver() const;

    const ProgramState& m_state;
    // When the running preparation was first seen; 0 while none runs.
    win::DWORD m_preparingSince = 0;
    bool m_noteShown = false;
};
