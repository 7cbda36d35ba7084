/*
 * Filters the mouse events of a window and its system menu and turns those on the frame into
 * drags, sizing, button presses and system commands. A press starts something that later moves and
 * the release carry on: a drag held by the mover, or a caption button held in m_pressedButton.
 * Presses on the control-menu box arrive from the window or, with the menu open, from the menu,
 * and both ways share one double-click state. Events the filter does not use pass on to their
 * receiver.
 */
#include "platform/vcl/FrameMouse.h"

#include "platform/vcl/WindowMover.h"
#include "platform/win/Menu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <QWidget>

namespace vcl {

// The window owns this object as its parent. The frame is kept by reference and the menu and mover
// as plain pointers, so they must stay valid as long as events arrive.
FrameMouse::FrameMouse(QWidget* window, const FormFrame& frame, QMenu* menu, WindowMover* mover, Actions actions)
    : QObject(window), m_window(window), m_frame(frame), m_menu(menu), m_mover(mover), m_actions(std::move(actions))
{
    window->installEventFilter(this);
    menu->installEventFilter(this);
}

// Starts from the global position because the event may have been sent to the menu, whose local
// coordinates differ from the window's.
FrameHit FrameMouse::HitAt(const QMouseEvent* event) const
{
    return m_frame.HitTest(m_window->size(), m_window->mapFromGlobal(event->globalPosition().toPoint()));
}

bool FrameMouse::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    // Moves and releases are left to the menu, which needs them to track its items.
    if (watched == m_menu)
        return type != QEvent::MouseMove && type != QEvent::MouseButtonRelease && MenuPress(mouse);
    if (watched != m_window)
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        return Press(mouse);
    case QEvent::MouseMove:
        return MoveTo(mouse);
    case QEvent::MouseButtonRelease:
        return Release(mouse);
    default:
        // Only a double-click gets this far, the other three types having their own cases.
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (HitAt(mouse) == FrameHit::Caption && m_frame.HasMaximize()) {
            // A double-click on the caption maximises the window or restores it, as on Windows.
            m_actions.sendCommand(m_window->isMaximized() ? win::SC_RESTORE : win::SC_MAXIMIZE);
            return true;
        }
        if (HitAt(mouse) != FrameHit::SysMenu)
            return false;
        BoxDoubleClicked();
        return true;
    }
}

bool FrameMouse::Press(const QMouseEvent* event)
{
    const FrameHit hit = HitAt(event);
    // Presses in the client area, outside the window or with another button go on to the window
    // untouched.
    if (event->button() != Qt::LeftButton || hit == FrameHit::Client || hit == FrameHit::Nowhere)
        return false;
    // A click on the frame activates the window, as on Windows.
    m_window->raise();
    m_window->activateWindow();
    switch (hit) {
    case FrameHit::SysMenu:
        BoxPressed(event->timestamp());
        break;
    case FrameHit::MinButton:
    case FrameHit::MaxButton:
        // The button is only armed here; its command waits for Release, so the user can still
        // slide off it to cancel.
        m_pressedButton = hit;
        m_pressedInside = true;
        m_window->update();
        break;
    case FrameHit::Caption:
        m_mover->BeginDrag(event->globalPosition().toPoint());
        break;
    case FrameHit::Border:
        // The window manager sizes the window, as it does a frame of its own.
        if (const Qt::Edges edges = m_frame.SizingEdges(m_window->size(), m_window->mapFromGlobal(event->globalPosition().toPoint()));
            edges && m_window->windowHandle())
            m_window->windowHandle()->startSystemResize(edges);
        break;
    default:
        break;
    }
    return true;
}

bool FrameMouse::MoveTo(const QMouseEvent* event)
{
    if (m_mover->Dragging()) {
        m_mover->DragTo(event->globalPosition().toPoint());
        return true;
    }
    // With no button held, the move only updates the cursor and still reaches the window.
    if (m_pressedButton == FrameHit::Nowhere) {
        ShowSizingCursor(event);
        return false;
    }
    const bool inside = HitAt(event) == m_pressedButton;
    // Repaints only when the pointer crosses the button's edge, not at each move.
    if (inside != m_pressedInside) {
        m_pressedInside = inside;
        m_window->update();
    }
    return true;
}

void FrameMouse::ShowSizingCursor(const QMouseEvent* event)
{
    if (!m_frame.Resizable())
        return;
    const Qt::Edges edges = m_frame.SizingEdges(m_window->size(), m_window->mapFromGlobal(event->globalPosition().toPoint()));
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Away from the sizing edges the cursor goes back to the default; otherwise an arrow would
    // stay on over the client area.
    if (!horizontal && !vertical) {
        m_window->unsetCursor();
        return;
    }
    // The falling diagonal joins the top-left and the bottom-right corner.
    const bool falling = edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge);
    m_window->setCursor(horizontal && vertical ? (falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor)
                        : horizontal           ? Qt::SizeHorCursor
                                               : Qt::SizeVerCursor);
}

bool FrameMouse::Release(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    if (m_mover->Dragging()) {
        // Applies the release position before ending the drag, as the pointer may have moved since
        // the last move event.
        m_mover->DragTo(event->globalPosition().toPoint());
        m_mover->EndDrag();
        return true;
    }
    if (m_pressedButton == FrameHit::Nowhere)
        return false;
    // The pressed state is copied and cleared before the command is sent, so whatever the command
    // sets off already finds the button up.
    const FrameHit button = m_pressedButton;
    const bool inside = HitAt(event) == button;
    m_pressedButton = FrameHit::Nowhere;
    m_pressedInside = false;
    m_window->update();
    if (inside) {
        if (button == FrameHit::MinButton)
            m_actions.sendCommand(win::SC_MINIMIZE);
        else
            m_actions.sendCommand(m_window->isMaximized() ? win::SC_RESTORE : win::SC_MAXIMIZE);
    }
    return true;
}

bool FrameMouse::MenuPress(const QMouseEvent* event)
{
    // With the menu open, a click on the box reaches the menu, not the window.
    if (event->button() != Qt::LeftButton || m_menu->rect().contains(event->position().toPoint())
        || HitAt(event) != FrameHit::SysMenu)
        return false;
    // Returning true afterwards keeps the press from the menu, which would otherwise treat it as a
    // click outside and close itself.
    if (event->type() == QEvent::MouseButtonPress)
        BoxPressed(event->timestamp());
    else
        BoxDoubleClicked();
    return true;
}

void FrameMouse::BoxPressed(unsigned long timestamp)
{
    const unsigned long interval = unsigned(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // With an interval of 400 ms, presses at 1000 and 1300 close the form. A second press at 1500
    // is too late and only hides the menu. That also forgets the first press, so a third at 1600
    // opens the menu again instead of closing the form.
    if (m_lastBoxPress && timestamp - *m_lastBoxPress <= interval) {
        BoxDoubleClicked();
        return;
    }
    m_doubleClickDone = false;
    if (m_menu->isVisible()) {
        // A later click on the box closes the open menu, as Windows does.
        m_lastBoxPress.reset();
        m_menu->hide();
        return;
    }
    m_lastBoxPress = timestamp;
    m_actions.openMenu();
}

void FrameMouse::BoxDoubleClicked()
{
    // Qt may report the second click as a press, as a double-click, or as both.
    if (m_doubleClickDone) {
        // This is the second report of a double-click already acted on; it is swallowed so that
        // the close command is sent once. The next single press also clears the flag, in case no
        // second report came.
        m_doubleClickDone = false;
        return;
    }
    m_lastBoxPress.reset();
    m_doubleClickDone = true;
    m_menu->hide();
    m_actions.sendCommand(win::SC_CLOSE);
}

} // namespace vcl
