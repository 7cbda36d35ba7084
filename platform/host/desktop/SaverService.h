#pragma once
// The desktop's screen saver: while the switch is on, the layer is told the saver is due (it
// starts SYSTEM.INI's saver with " /s") once the user has been idle for the delay, as the X
// screen-saver extension measures it. It sleeps on a timer armed for the idle time still missing, never polling. While it is in charge
// the X server's own blanking is off; the server's settings come back when the switch goes off
// and when the service goes.
#include "platform/host/desktop/SaverIdleDecision.h"
#include "platform/host/desktop/SharedLibrary.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

typedef struct _XDisplay Display;

namespace host {

class HostEvents;

class SaverService {
public:
    // `fullScreenFocused` tells whether the focused window covers the screen.
    SaverService(HostEvents& events, std::function<bool()> fullScreenFocused);
    ~SaverService();
    SaverService(const SaverService&) = delete;
    SaverService& operator=(const SaverService&) = delete;

    // The switch and the delay in seconds, as last set.
    void Configure(bool active, std::uint32_t delaySeconds);

private:
    // False when the display or its screen-saver extension cannot be reached.
    bool Usable() const { return m_display && m_queryInfo; }
    struct ServerSaver {
        int timeout, interval, preferBlanking, allowExposures;
    };
    void Check();
    std::optional<std::uint64_t> IdleMs();
    void TakeCharge();
    void GiveBack();

    HostEvents& m_events;
    std::function<bool()> m_fullScreenFocused;
    SharedLibrary m_library{"libXss.so.1"};
    // int XScreenSaverQueryInfo(Display*, Drawable, XScreenSaverInfo*), info as a raw block.
    int (*m_queryInfo)(Display*, unsigned long, void*) = nullptr;
    Display* m_display = nullptr;
    bool m_active = false;
    std::uint32_t m_delaySeconds = 0;
    // The server's settings while we keep its blanking off.
    std::optional<ServerSaver> m_serverSaver;
    std::optional<std::uint64_t> m_startedAt; // CLOCK_MONOTONIC ms of the last start
    QTimer m_timer;
};

} // namespace host
