#include "platform/host/desktop/SaverService.h"

#include "platform/host/HostEvents.h"
#include "platform/host/desktop/DesktopProcesses.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace host {

namespace {

// Monotonic, so setting the wall clock does not distort the time since the last start. 5 s and
// 250000000 ns give 5250.
std::uint64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

} // namespace

SaverService::SaverService(std::unique_ptr<IdleTime> idle, HostEvents& events, DesktopProcesses& processes,
                           std::function<bool()> fullScreenFocused)
    : m_idle(std::move(idle)), m_events(events), m_processes(processes), m_fullScreenFocused(std::move(fullScreenFocused))
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5% late; a saver a few seconds late is not noticed, the
    // wake-ups it saves are.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
}

SaverService::~SaverService() { m_idle->HoldOwnBlanking(false); }

void SaverService::Configure(bool active, std::uint32_t delaySeconds)
{
    m_active = active;
    m_delaySeconds = delaySeconds;
    if (!m_idle->Usable())
        return;
    const bool serving = m_active && m_delaySeconds > 0;
    m_idle->HoldOwnBlanking(serving);
    m_idle->Watch(serving ? std::uint64_t(m_delaySeconds) * 1000 : 0, [this] { Check(); });
    Check();
}

void SaverService::Check()
{
    m_timer.stop();
    SaverIdleState state{m_active, m_delaySeconds, 0, std::nullopt, false, false};
    if (m_active && m_delaySeconds > 0) {
        // Unknown: the idle time tells when the delay is reached, or it cannot be measured now.
        const auto idle = m_idle->IdleMs();
        if (!idle)
            return;
        state.idleMs = *idle;
        if (m_startedAt)
            state.sinceStartMs = NowMs() - *m_startedAt;
        // Asked only once the delay is reached: it is a few round trips.
        state.fullScreenFocused = state.idleMs >= std::uint64_t(m_delaySeconds) * 1000 && m_fullScreenFocused();
        state.saverRunning = m_processes.StillRunning(m_saver);
    }
    const SaverIdleVerdict verdict = SaverIdleDecision::Decide(state);
    const pid_t before = m_processes.LastStarted();
    if (verdict.start && m_events.SaverDue()) {
        m_startedAt = NowMs();
        // The layer starts the saver through the processes role; a saver opened another way
        // (a desktop entry) has no process this program knows.
        m_saver = m_processes.LastStarted() != before ? m_processes.LastStarted() : 0;
    }
    if (verdict.wakeInMs)
        m_timer.start(int(std::min<std::uint64_t>(*verdict.wakeInMs, INT32_MAX)));
}

} // namespace host
