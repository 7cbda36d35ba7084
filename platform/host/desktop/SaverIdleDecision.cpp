#include "platform/host/desktop/SaverIdleDecision.h"

namespace host {

SaverIdleVerdict SaverIdleDecision::Decide(const SaverIdleState& state)
{
    if (!state.active || state.delaySeconds == 0)
        return {};
    const std::uint64_t delayMs = std::uint64_t(state.delaySeconds) * 1000;
    // No input since the last start: that saver still runs (it ends at the first input), and the
    // next one may start only after the user has been back and gone idle again.
    if (state.sinceStartMs && state.idleMs >= *state.sinceStartMs)
        return {false, delayMs};
    // A saver that outlived the input is left to run; never a second copy beside it.
    if (state.saverRunning)
        return {false, delayMs};
    if (state.idleMs < delayMs)
        return {false, delayMs - state.idleMs};
    // A film or a game in full screen keeps the screen; it is asked again after another delay.
    if (state.fullScreenFocused)
        return {false, delayMs};
    return {true, delayMs};
}

} // namespace host
