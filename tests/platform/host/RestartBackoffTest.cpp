// The waits before a helper program is started again: growing while it keeps ending soon after
// its start, capped, and back to none once it has run a while.
#include "platform/host/desktop/RestartBackoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using host::RestartBackoff;

TEST(RestartBackoff, GrowsWhileTheProgramEndsSoonAndStartsAfreshOnceItHasRunAWhile)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds ranFor; // from each start to its end
        std::vector<std::chrono::milliseconds> waits;
    };
    const Case cases[] = {
        {"ending at once", 0ms, {0ms, 1000ms, 2000ms, 4000ms, 8000ms, 16000ms, 30000ms, 30000ms, 30000ms, 30000ms}},
        {"ending after a few seconds", 5s, {0ms, 1000ms, 2000ms, 4000ms}},
        {"ending just short of a minute", 59s, {0ms, 1000ms, 2000ms}},
        {"running a minute each time", 60s, {0ms, 0ms, 0ms}},
    };
    for (const Case& c : cases) {
        RestartBackoff backoff;
        auto now = RestartBackoff::Clock::time_point() + 1h;
        backoff.Started(now);
        std::vector<std::chrono::milliseconds> waits;
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            now += c.ranFor;
            waits.push_back(backoff.Ended(now));
            now += waits.back();
            backoff.Started(now);
        }
        EXPECT_EQ(waits, c.waits) << c.name;
    }

    // A long run after quick ends: the next end is answered at once again.
    RestartBackoff backoff;
    auto now = RestartBackoff::Clock::time_point() + 1h;
    for (int i = 0; i < 4; ++i) {
        backoff.Started(now);
        backoff.Ended(now);
    }
    backoff.Started(now);
    EXPECT_EQ(backoff.Ended(now + 2min), 0ms);
    backoff.Started(now + 2min);
    EXPECT_EQ(backoff.Ended(now + 2min + 1s), 1000ms);
}

} // namespace
