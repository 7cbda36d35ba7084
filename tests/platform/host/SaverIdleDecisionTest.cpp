// When the desktop's saver service starts the saver and when it looks again.
#include "platform/host/desktop/SaverIdleDecision.h"

#include <gtest/gtest.h>

namespace {

using host::SaverIdleDecision;
using host::SaverIdleState;
using host::SaverIdleVerdict;

constexpr std::uint64_t kLook = SaverIdleDecision::kUnheardEndLookMs;

TEST(SaverIdleDecision, StartsOnceTheDelayIsReachedWhileTheSwitchIsOnAndNothingAsksToWait)
{
    const struct {
        const char* name;
        SaverIdleState state;
        SaverIdleVerdict verdict;
    } cases[] = {
        {"switch off", {.active = false, .delaySeconds = 60, .idleMs = 90'000}, {false, std::nullopt}},
        {"no delay", {.active = true, .delaySeconds = 0, .idleMs = 90'000}, {false, std::nullopt}},
        {"delay not reached", {.active = true, .delaySeconds = 60, .idleMs = 20'000}, {false, 40'000}},
        {"just busy", {.active = true, .delaySeconds = 60, .idleMs = 0}, {false, 60'000}},
        {"delay reached", {.active = true, .delaySeconds = 60, .idleMs = 60'000}, {true, 60'000}},
        {"long idle", {.active = true, .delaySeconds = 60, .idleMs = 600'000}, {true, 60'000}},
        {"full-screen window focused",
         {.active = true, .delaySeconds = 60, .idleMs = 75'000, .fullScreenFocused = true},
         {false, 60'000}},
        {"a delay above a day", {.active = true, .delaySeconds = 65535, .idleMs = 0}, {false, 65'535'000}},
        // After a start: no input since, so that saver still runs.
        {"saver still running", {.active = true, .delaySeconds = 60, .idleMs = 130'000, .sinceStartMs = 70'000},
         {false, 60'000}},
        {"user back, idle again", {.active = true, .delaySeconds = 60, .idleMs = 61'000, .sinceStartMs = 200'000},
         {true, 60'000}},
        {"user back, not idle long", {.active = true, .delaySeconds = 60, .idleMs = 5'000, .sinceStartMs = 200'000},
         {false, 55'000}},
        {"switched off while it runs", {.active = false, .delaySeconds = 60, .idleMs = 130'000, .sinceStartMs = 70'000},
         {false, std::nullopt}},
        {"user back, idle again, the last saver still there",
         {.active = true, .delaySeconds = 60, .idleMs = 61'000, .sinceStartMs = 200'000, .saverRunning = true},
         {false, 60'000}},

        // A request that announces its end (an inhibit on the bus, a logind lock, the desktop's
        // record): nothing to look at until it ends, however long the user is idle.
        {"announced request, idle past the delay", {.active = true, .delaySeconds = 60, .idleMs = 600'000, .inhibited = true},
         {false, std::nullopt}},
        {"announced request, delay not reached", {.active = true, .delaySeconds = 60, .idleMs = 10'000, .inhibited = true},
         {false, std::nullopt}},
        // The X server's suspend ends unannounced: looked at again while it holds.
        {"unannounced request",
         {.active = true, .delaySeconds = 60, .idleMs = 600'000, .inhibited = true, .inhibitEndUnheard = true},
         {false, kLook}},
        {"switch off while a request holds", {.active = false, .delaySeconds = 60, .idleMs = 600'000, .inhibited = true},
         {false, std::nullopt}},
        // Once the last request has ended (given back, or its caller left the bus) the delay
        // counts from that end, not from the user's last input.
        {"request ended just now", {.active = true, .delaySeconds = 60, .idleMs = 600'000, .sinceInhibitEndMs = 0},
         {false, 60'000}},
        {"request ended 45 s ago", {.active = true, .delaySeconds = 60, .idleMs = 600'000, .sinceInhibitEndMs = 45'000},
         {false, 15'000}},
        {"request ended a delay ago", {.active = true, .delaySeconds = 60, .idleMs = 600'000, .sinceInhibitEndMs = 60'000},
         {true, 60'000}},
        {"input after the request ended", {.active = true, .delaySeconds = 60, .idleMs = 10'000, .sinceInhibitEndMs = 300'000},
         {false, 50'000}},
        {"request ended, a full-screen window focused",
         {.active = true, .delaySeconds = 60, .idleMs = 600'000, .fullScreenFocused = true, .sinceInhibitEndMs = 70'000},
         {false, 60'000}},
        // A request that begins while the service's saver runs leaves that saver be.
        {"request while the saver runs",
         {.active = true, .delaySeconds = 60, .idleMs = 130'000, .sinceStartMs = 70'000, .inhibited = true},
         {false, 60'000}},
    };
    for (const auto& c : cases) {
        const SaverIdleVerdict verdict = SaverIdleDecision::Decide(c.state);
        EXPECT_EQ(verdict.start, c.verdict.start) << c.name;
        EXPECT_EQ(verdict.wakeInMs, c.verdict.wakeInMs) << c.name;
    }
}

} // namespace
