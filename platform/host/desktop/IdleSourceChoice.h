#pragma once
// Which way measures the user's idle time in this session, chosen once when the saver service
// starts: GNOME's idle monitor on a GNOME desktop whose compositor serves it on the bus, the
// Wayland compositor's idle protocol in a Wayland session (the X server of XWayland sees only
// the input that goes to X programs), and the X screen-saver extension otherwise.
#include "platform/host/IdleTime.h"
#include "platform/host/desktop/DesktopSession.h"

#include <functional>
#include <memory>
#include <vector>

namespace host {

enum class IdleSource { MutterMonitor, WaylandProtocol, X11Extension };

class IdleSourceChoice {
public:
    using Maker = std::function<std::unique_ptr<IdleTime>(IdleSource)>;

    // The ways worth trying in this session, best first; the X extension is always last.
    static std::vector<IdleSource> Candidates(const DesktopSession& session);
    // The first candidate that `make` makes usable, or the X extension's even when it is not;
    // says on tessaly.session which it took.
    static std::unique_ptr<IdleTime> Choose(const DesktopSession& session, const Maker& make);
    // The real ways: the session bus, the Wayland module, the X display.
    static std::unique_ptr<IdleTime> Make(IdleSource source);
};

} // namespace host
