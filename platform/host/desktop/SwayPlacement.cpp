/*
 * Watches the events of registered windows and sends sway a command when one is not where it
 * belongs. For a followed window, a show or move by the program records the wanted place, and a
 * differing report soon after is answered with one command. A covering window gets one chain of
 * commands at its first state change from outside, then its entry is dropped.
 */
#include "platform/host/desktop/SwayPlacement.h"

#include "platform/LogCategories.h"

#include <QMoveEvent>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace host {

namespace {

// A place sway reports later than this after the program's move answers something else.
constexpr qint64 kAnswerWithinMs = 1000;

} // namespace

std::unique_ptr<SwayPlacement> SwayPlacement::ForSession()
{
    const char* socket = std::getenv("SWAYSOCK");
    if (!socket || *socket != '/')
        return nullptr;
    auto ipc = std::make_unique<SwayIpc>(socket);
    if (!ipc->Connected())
        return nullptr;
    qCInfo(lcSession) << "windows placed through sway's commands";
    return std::make_unique<SwayPlacement>(std::move(ipc));
}

SwayPlacement::SwayPlacement(std::unique_ptr<SwayIpc> ipc) : m_ipc(std::move(ipc)) {}

void SwayPlacement::Follow(QWidget* window)
{
    if (!window || m_windows.contains(window))
        return;
    Followed& followed = m_windows[window];
    // A visible window has already had its show event, so its place is taken here; a hidden one
    // gets it from the filter.
    if (window->isVisible()) {
        followed.wanted = window->pos();
        followed.since.start();
    }
    window->installEventFilter(this);
    // By the time destroyed is sent the widget part is gone, so the pointer serves only as a key.
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { m_windows.erase(gone); });
}

void SwayPlacement::CoverOutput(QWidget* window, QPoint corner)
{
    if (!window || m_covers.contains(window))
        return;
    m_covers[window] = corner;
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this](QObject* gone) { m_covers.erase(gone); });
}

bool SwayPlacement::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange && event->spontaneous()) {
        // Sway has mapped the window and told it its state (full screen on some output).
        const auto cover = m_covers.find(watched);
        if (cover != m_covers.end()) {
            const QPoint corner = cover->second;
            // The commas keep the criterion for the whole chain. The order matters: the window
            // leaves full screen and floats so that it can be moved, say to 1920 0, and then fills
            // the output it is on.
            m_ipc->Command("[id=" + std::to_string(static_cast<QWidget*>(watched)->internalWinId())
                           + "] fullscreen disable, floating enable, move absolute position "
                           + std::to_string(corner.x()) + " " + std::to_string(corner.y()) + ", fullscreen enable");
            // Dropped after one use, so the state changes this command causes do not send it
            // again.
            m_covers.erase(cover);
        }
        return false;
    }
    if (type != QEvent::Move && type != QEvent::Show)
        return false;
    const auto found = m_windows.find(watched);
    if (found == m_windows.end())
        return false;
    Followed& followed = found->second;
    auto* window = static_cast<QWidget*>(watched);
    // Sent by the program (a move, a show at its place) or reported by the compositor.
    if (!event->spontaneous()) {
        // Each placing by the program restarts the time limit and allows one new request.
        followed.wanted = window->pos();
        followed.since.start();
        followed.asked = false;
        return false;
    }
    if (type != QEvent::Move || !followed.wanted)
        return false;
    const QPoint reported = static_cast<QMoveEvent*>(event)->pos();
    const bool answer = followed.since.elapsed() < kAnswerWithinMs;
    // Say (100, 50) is wanted and (400, 300) is reported after 20 ms: one request goes out. The
    // next report clears the wanted place, whatever it says, so there is no tug-of-war and a later
    // drag is left alone.
    if (reported == *followed.wanted || followed.asked || !answer) {
        followed.wanted.reset();
        return false;
    }
    followed.asked = true;
    Ask(window, *followed.wanted);
    return false;
}

void SwayPlacement::Ask(QWidget* window, QPoint place)
{
    // A tiled window answers with an error, which is dropped with the other replies.
    m_ipc->Command("[id=" + std::to_string(window->internalWinId()) + "] move absolute position "
                   + std::to_string(place.x()) + " " + std::to_string(place.y()));
}

} // namespace host
