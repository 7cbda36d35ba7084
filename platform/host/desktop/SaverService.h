#pragma once
// The desktop's screen saver: while the switch is on, the layer is told the saver is due (it
// starts SYSTEM.INI's saver with " /s") once the user has been idle for the delay, as the idle
// time measures it. It sleeps on the idle time's own watch, or on one timer armed for the idle
// time still missing, never polling.
// While it is in charge the machine's own blanking is held off; it is given back when the switch
// goes off and when the service goes. No saver starts while the one it started last still runs.
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/SaverIdleDecision.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

namespace host {

class DesktopProcesses;
class HostEvents;

class SaverService {
public:
    // `fullScreenFocused` tells whether the focused window covers the screen; `processes` starts
    // the programs the layer starts, the saver among them.
    SaverService(std::unique_ptr<IdleTime> idle, HostEvents& events, DesktopProcesses& processes,
                 std::function<bool()> fullScreenFocused);
    ~SaverService();
    SaverService(const SaverService&) = delete;
    SaverService& operator=(const SaverService&) = delete;

    // The switch and the delay in seconds, as last set.
    void Configure(bool active, std::uint32_t delaySeconds);

private:
    void Check();

    std::unique_ptr<IdleTime> m_idle;
    HostEvents& m_events;
    DesktopProcesses& m_processes;
    std::function<bool()> m_fullScreenFocused;
    bool m_active = false;
    std::uint32_t m_delaySeconds = 0;
    std::optional<std::uint64_t> m_startedAt; // CLOCK_MONOTONIC ms of the last start
    pid_t m_saver = 0;                        // its process; 0 when the start made none known
    QTimer m_timer;
};

} // namespace host
