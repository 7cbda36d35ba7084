/*
 * Folds several kinds of "don't blank" request into one reading that carries the time since the
 * last announced end or user activity. Kinds report changes through InhibitChanged and
 * UserActivity, which call the handler given to Attach. Read then asks the kinds themselves, so
 * between readings only the previous announced state, the activity flag and the end time are
 * remembered.
 */
#include "platform/host/desktop/SaverInhibitors.h"

#include "platform/host/desktop/DesktopInhibitWatch.h"
#include "platform/host/desktop/LogindIdleInhibitor.h"
#include "platform/host/desktop/ScreenSaverInhibitService.h"
#include "platform/host/desktop/SessionBusWarmUp.h"
#include "platform/host/desktop/X11SuspendInhibitor.h"

#include <QTimer>

namespace host {

namespace {

// Long enough for the bar to have reached the screen, short beside any saver delay.
constexpr int kSessionKindsAfterMs = 2000;

} // namespace

SaverInhibitors::~SaverInhibitors() = default;

void SaverInhibitors::Add(std::unique_ptr<SaverInhibitor> kind) { m_kinds.push_back(std::move(kind)); }

void SaverInhibitors::AddSessionKinds()
{
    // m_deferred is the timer's context object: once it is destroyed the lambda, which uses this,
    // no longer runs.
    QTimer::singleShot(kSessionKindsAfterMs, &m_deferred, [this] {
        Add(std::make_unique<X11SuspendInhibitor>());
        if (SessionBusWarmUp::SessionBusNamed()) {
            auto ours = std::make_unique<ScreenSaverInhibitService>(QDBusConnection::sessionBus(), *this);
            if (ours->Owned())
                Add(std::move(ours));
            else if (auto desktop = DesktopInhibitWatch::ForSession(QDBusConnection::sessionBus(), *this))
                Add(std::move(desktop));
        }
        Add(std::make_unique<LogindIdleInhibitor>(*this));
        // Requests that already held when their kind was added have announced no change, so the
        // handler is told once here.
        InhibitChanged();
    });
}

void SaverInhibitors::Attach(std::function<void()> changed, std::function<bool()> saverActive)
{
    m_changed = std::move(changed);
    m_saverActive = std::move(saverActive);
}

SaverInhibitors::Reading SaverInhibitors::Read(std::uint64_t nowMs)
{
    Reading reading;
    bool announcedHeld = false;
    for (const auto& kind : m_kinds) {
        if (!kind->Inhibited())
            continue;
        reading.inhibited = true;
        (kind->AnnouncesEnd() ? announcedHeld : reading.endUnheard) = true;
    }
    // An unannounced end is the X server's, which counts its idle time again from there itself.
    if ((m_announcedHeld && !announcedHeld) || m_activity)
        m_endedAt = nowMs;
    // Ends are found by comparing readings: held at 10000 and free at 70000 dates the end 70000
    // and gives sinceEndMs 0; a reading at 75000 gives 5000.
    m_announcedHeld = announcedHeld;
    m_activity = false;
    if (m_endedAt)
        reading.sinceEndMs = nowMs - *m_endedAt;
    return reading;
}

void SaverInhibitors::InhibitChanged()
{
    if (m_changed)
        m_changed();
}

void SaverInhibitors::UserActivity()
{
    // Set before the handler runs, so that a Read made from inside it already counts the activity.
    m_activity = true;
    InhibitChanged();
}

bool SaverInhibitors::SaverActive() { return m_saverActive && m_saverActive(); }

} // namespace host
