#include "platform/host/desktop/SaverService.h"

#include "platform/LogCategories.h"
#include "platform/host/HostEvents.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <algorithm>
#include <climits>
#include <ctime>

namespace host {

namespace {

std::uint64_t NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

} // namespace

SaverService::SaverService(HostEvents& events, std::function<bool()> fullScreenFocused)
    : m_events(events), m_fullScreenFocused(std::move(fullScreenFocused))
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5% late; a saver a few seconds late is not noticed, the
    // wake-ups it saves are.
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
    int (*queryExtension)(Display*, int*, int*) = nullptr;
    if (!m_library.Resolve("XScreenSaverQueryExtension", queryExtension)
        || !m_library.Resolve("XScreenSaverQueryInfo", m_queryInfo)) {
        qCWarning(lcProcess) << "no screen saver: libXss cannot be loaded:" << m_library.Error().c_str();
        return;
    }
    m_display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    if (m_display && !queryExtension(m_display, &eventBase, &errorBase)) {
        qCWarning(lcProcess) << "no screen saver: the X server lacks the screen-saver extension";
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

SaverService::~SaverService()
{
    GiveBack();
    if (m_display)
        XCloseDisplay(m_display);
}

void SaverService::Configure(bool active, std::uint32_t delaySeconds)
{
    m_active = active;
    m_delaySeconds = delaySeconds;
    if (!Usable())
        return;
    if (m_active && m_delaySeconds > 0)
        TakeCharge();
    else
        GiveBack();
    Check();
}

void SaverService::TakeCharge()
{
    if (m_serverSaver)
        return;
    ServerSaver saved{};
    XGetScreenSaver(m_display, &saved.timeout, &saved.interval, &saved.preferBlanking, &saved.allowExposures);
    m_serverSaver = saved;
    XSetScreenSaver(m_display, 0, saved.interval, saved.preferBlanking, saved.allowExposures);
    // Takes the server's blanking down if it is on now; input would do the same.
    XForceScreenSaver(m_display, ScreenSaverReset);
    XSync(m_display, False);
}

void SaverService::GiveBack()
{
    if (!m_serverSaver)
        return;
    XSetScreenSaver(m_display, m_serverSaver->timeout, m_serverSaver->interval, m_serverSaver->preferBlanking,
                    m_serverSaver->allowExposures);
    XSync(m_display, False);
    m_serverSaver.reset();
}

std::optional<std::uint64_t> SaverService::IdleMs()
{
    XScreenSaverInfo info{};
    if (!m_queryInfo(m_display, DefaultRootWindow(m_display), &info))
        return std::nullopt;
    return info.idle;
}

void SaverService::Check()
{
    m_timer.stop();
    SaverIdleState state{m_active, m_delaySeconds, 0, std::nullopt, false};
    if (m_active && m_delaySeconds > 0) {
        const auto idle = IdleMs();
        if (!idle)
            return;
        state.idleMs = *idle;
        if (m_startedAt)
            state.sinceStartMs = NowMs() - *m_startedAt;
        // Asked only once the delay is reached: it is a few round trips.
        state.fullScreenFocused = state.idleMs >= std::uint64_t(m_delaySeconds) * 1000 && m_fullScreenFocused();
    }
    const SaverIdleVerdict verdict = SaverIdleDecision::Decide(state);
    if (verdict.start && m_events.SaverDue())
        m_startedAt = NowMs();
    if (verdict.wakeInMs)
        m_timer.start(int(std::min<std::uint64_t>(*verdict.wakeInMs, INT32_MAX)));
}

} // namespace host
