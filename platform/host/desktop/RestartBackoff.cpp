#include "platform/host/desktop/RestartBackoff.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::chrono::seconds kSettled{60};
constexpr std::chrono::milliseconds kFirstWait{1000};
constexpr std::chrono::milliseconds kLongestWait{30000};
// Enough doublings to pass the longest wait; counting on would only overflow.
constexpr int kMostQuickEnds = 8;

} // namespace

void RestartBackoff::Started(Clock::time_point now) { m_started = now; }

std::chrono::milliseconds RestartBackoff::Ended(Clock::time_point now)
{
    if (now - m_started >= kSettled)
        m_quickEnds = 0;
    const std::chrono::milliseconds wait =
        m_quickEnds == 0 ? std::chrono::milliseconds(0) : std::min(kFirstWait * (1 << (m_quickEnds - 1)), kLongestWait);
    m_quickEnds = std::min(m_quickEnds + 1, kMostQuickEnds);
    return wait;
}

} // namespace host
