#include "platform/host/desktop/SaverIdleDecision.h"

#include <algorithm>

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
    // A request's end is heard through its change signal and looked at again then.
    if (state.inhibited)
        return {false, state.inhibitEndUnheard ? std::optional(kUnheardEndLookMs) : std::nullopt};
    // The delay counts again from the end of the last request.
    const std::uint64_t idleMs = std::min(state.idleMs, state.sinceInhibitEndMs.value_or(state.idleMs));
    if (idleMs < delayMs)
        return {false, delayMs - idleMs};
    // A film or a game in full screen keeps the screen; it is asked again after another delay.
    if (state.fullScreenFocused)
        return {false, delayMs};
    return {true, delayMs};
}

} // namespace host
