#pragma once
// The runner's part of the prefix, set up in the background before the first saver needs it:
// the runner's own set-up (its registry and system folder) over our drive C:, started once and
// reported to whoever waits for it. Our INI files keep every key they had. A prepared runner is
// then kept warm (its server and services running for a while), so that a saver starts at once
// rather than after the runner's own start.
#include "platform/types/WinTypes.h"
#include "platform/win/ProfileKeeper.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win {

class RunnerPrefix {
public:
    // Starts the set-up when the runner is installed and the prefix lacks it, then the warm-up,
    // which alone runs once on a prepared prefix; `ended` is called once they have ended. False
    // when nothing runs (done before, or it cannot start).
    bool Prepare(std::function<void()> ended);
    bool Preparing() const { return m_preparing; }
private:
    using Steps = std::vector<std::vector<std::string>>;
    // Starts step `step` (a program of the runner's folder and its arguments), then the rest in
    // turn, and Ended after the last. False when the step cannot start.
    bool Run(std::size_t step);
    void Ended();

    bool m_preparing = false;
    bool m_warmed = false;
    Steps m_steps;
    DWORD m_startedAt = 0;
    std::vector<std::function<void()>> m_waiting;
    // Our INI files' keys, which the set-up may add to but not change.
    ProfileKeeper m_ini;
};

} // namespace win
