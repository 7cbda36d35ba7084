/*
 * Picks the source of the user's idle time by trying the session's candidates in order until one
 * reports itself usable. Candidates gives the order, the maker passed to Choose builds each one,
 * and Make is the maker for real sessions.
 */
#include "platform/host/desktop/IdleSourceChoice.h"

#include "platform/LogCategories.h"
#include "platform/host/desktop/ModuleIdleTime.h"
#include "platform/host/desktop/MutterIdleTime.h"
#include "platform/host/desktop/X11IdleTime.h"

namespace host {

std::vector<IdleSource> IdleSourceChoice::Candidates(const DesktopSession& session)
{
    std::vector<IdleSource> candidates;
    // GNOME's monitor counts every input on X11 and on Wayland alike.
    if (session.Desktop() == SessionDesktop::Gnome)
        candidates.push_back(IdleSource::MutterMonitor);
    if (session.Wayland())
        candidates.push_back(IdleSource::WaylandProtocol);
    // Added unconditionally, so the list is never empty. GNOME on Wayland gives all three sources,
    // another Wayland desktop two, and plain X11 outside GNOME this one alone.
    candidates.push_back(IdleSource::X11Extension);
    return candidates;
}

std::unique_ptr<IdleTime> IdleSourceChoice::Choose(const DesktopSession& session, const Maker& make)
{
    std::unique_ptr<IdleTime> idle;
    for (const IdleSource source : Candidates(session)) {
        idle = make(source);
        if (idle && idle->Usable())
            break;
        if (idle)
            qCInfo(lcSession) << "idle time: not from" << idle->Name();
    }
    if (idle && idle->Usable())
        qCInfo(lcSession) << "idle time from" << idle->Name();
    else
        qCWarning(lcSession) << "no idle time in this session: the saver service starts no saver";
    // If none was usable this is the last one made, so callers must still ask Usable().
    return idle;
}

std::unique_ptr<IdleTime> IdleSourceChoice::Make(IdleSource source)
{
    switch (source) {
    case IdleSource::MutterMonitor: return std::make_unique<MutterIdleTime>(QDBusConnection::sessionBus());
    case IdleSource::WaylandProtocol:
        return std::make_unique<ModuleIdleTime>("libtessaly-wayland-idle.so", "TessalyWaylandIdleTime");
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enumeration.
    case IdleSource::X11Extension: break;
    }
    return std::make_unique<X11IdleTime>();
}

} // namespace host
