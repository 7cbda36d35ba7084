#pragma once
// The wait before a helper program that ended is started again: none the first time, then 1 s,
// 2 s, 4 s and so on up to half a minute while it keeps ending soon after its start; a run of a
// minute or more counts as settled, and the next end is answered at once again.
#include <chrono>

namespace host {

class RestartBackoff {
public:
    using Clock = std::chrono::steady_clock;

    void Started(Clock::time_point now);
    // The wait before the next start, for an end at `now`.
    std::chrono::milliseconds Ended(Clock::time_point now);

private:
    Clock::time_point m_started;
    int m_quickEnds = 0;
};

} // namespace host
