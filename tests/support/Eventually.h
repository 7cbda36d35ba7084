#pragma once
// A bounded wait for a condition: polled until it holds or the time is over.
#include <chrono>
#include <thread>

namespace testsupport {

inline constexpr std::chrono::seconds kWait{20};

template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout = kWait)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

} // namespace testsupport
