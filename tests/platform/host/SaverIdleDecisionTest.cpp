// When the desktop's saver service starts the saver and when it looks again.
#include "platform/host/desktop/SaverIdleDecision.h"

#include <gtest/gtest.h>

namespace {

using host::SaverIdleDecision;
using host::SaverIdleState;
using host::SaverIdleVerdict;

TEST(SaverIdleDecision, StartsOnceTheDelayIsReachedWhileTheSwitchIsOnAndNoFullScreenWindowHasTheFocus)
{
    const struct {
        const char* name;
        SaverIdleState state;
        SaverIdleVerdict verdict;
    } cases[] = {
        {"switch off", {false, 60, 90'000, std::nullopt, false}, {false, std::nullopt}},
        {"no delay", {true, 0, 90'000, std::nullopt, false}, {false, std::nullopt}},
        {"delay not reached", {true, 60, 20'000, std::nullopt, false}, {false, 40'000}},
        {"just busy", {true, 60, 0, std::nullopt, false}, {false, 60'000}},
        {"delay reached", {true, 60, 60'000, std::nullopt, false}, {true, 60'000}},
        {"long idle", {true, 60, 600'000, std::nullopt, false}, {true, 60'000}},
        {"full-screen window focused", {true, 60, 75'000, std::nullopt, true}, {false, 60'000}},
        {"a delay above a day", {true, 65535, 0, std::nullopt, false}, {false, 65'535'000}},
        // After a start: no input since, so that saver still runs.
        {"saver still running", {true, 60, 130'000, 70'000, false}, {false, 60'000}},
        {"user back, idle again", {true, 60, 61'000, 200'000, false}, {true, 60'000}},
        {"user back, not idle long", {true, 60, 5'000, 200'000, false}, {false, 55'000}},
        {"switched off while it runs", {false, 60, 130'000, 70'000, false}, {false, std::nullopt}},
        {"user back, idle again, the last saver still there", {true, 60, 61'000, 200'000, false, true}, {false, 60'000}},
    };
    for (const auto& c : cases) {
        const SaverIdleVerdict verdict = SaverIdleDecision::Decide(c.state);
        EXPECT_EQ(verdict.start, c.verdict.start) << c.name;
        EXPECT_EQ(verdict.wakeInMs, c.verdict.wakeInMs) << c.name;
    }
}

} // namespace
