#pragma once
// The runner's part of the prefix, set up in the background before the first saver needs it:
// the runner's own set-up (its registry and system folder) over our drive C:, started once and
// reported to whoever waits for it.
#include "platform/types/WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace win {

class RunnerPrefix {
public:
    // Starts the set-up when the runner is installed and the prefix lacks it; `ended` is called
    // once the set-up has ended. False when no set-up runs (nothing to do, or it cannot start).
    bool Prepare(std::function<void()> ended);
    bool Preparing() const { return m_preparing; }

private:
    // Starts set-up step `step`; false when there is none or it cannot start.
    bool Run(std::size_t step);
    void Ended();

    bool m_preparing = false;
    DWORD m_startedAt = 0;
    std::vector<std::function<void()>> m_waiting;
};

} // namespace win
