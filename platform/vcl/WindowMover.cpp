/*
 * Runs two kinds of move on one window: a mouse drag, fed through BeginDrag, DragTo and EndDrag,
 * and a keyboard mode that grabs the input and reads the window's events in eventFilter. Both keep
 * their starting place in m_origin, so starting the keyboard mode ends a drag. Sizing is the
 * keyboard mode with m_sizing set, and both leave through EndKeyboardMove, which gives the grabs
 * back.
 */
#include "platform/vcl/WindowMover.h"

#include <algorithm>

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace vcl {

WindowMover::WindowMover(QWidget* window) : QObject(window), m_window(window) {}

void WindowMover::BeginDrag(QPoint globalPos)
{
    m_dragging = true;
    m_origin = m_window->pos();
    m_pressPos = globalPos;
}

void WindowMover::DragTo(QPoint globalPos)
{
    // Measured from the press, not from the last position, so steps don't add up errors: origin
    // (100,50), press (110,60) and pointer (130,65) give (120,55).
    if (m_dragging)
        m_window->move(m_origin + (globalPos - m_pressPos));
}

void WindowMover::EndDrag() { m_dragging = false; }

void WindowMover::BeginKeyboardMove()
{
    // A second start would overwrite the place Esc goes back to.
    if (m_keyboardMoving)
        return;
    m_dragging = false;
    m_keyboardMoving = true;
    m_sizing = false;
    m_origin = m_window->pos();
    m_originGeometry = m_window->geometry();
    m_window->installEventFilter(this);
    m_window->grabKeyboard();
    m_window->grabMouse(Qt::SizeAllCursor);
}

void WindowMover::EndKeyboardMove(bool keep)
{
    m_keyboardMoving = false;
    m_window->removeEventFilter(this);
    m_window->releaseKeyboard();
    m_window->releaseMouse();
    // Sizing may have moved the left or top edge as well, so cancelling it needs the whole
    // rectangle; a move needs only the position.
    if (!keep && m_sizing)
        m_window->setGeometry(m_originGeometry);
    else if (!keep)
        m_window->move(m_origin);
}

void WindowMover::BeginKeyboardSize()
{
    if (m_keyboardMoving)
        return;
    BeginKeyboardMove();
    // Set after BeginKeyboardMove, which clears it.
    m_sizing = true;
    m_sizeEdges = {};
}

void WindowMover::SizeBy(QPoint step)
{
    const Qt::Edges horizontal = Qt::LeftEdge | Qt::RightEdge;
    const Qt::Edges vertical = Qt::TopEdge | Qt::BottomEdge;
    // The key that picks an edge changes no size. Once Left has picked the left edge, Right moves
    // that same edge inwards.
    if (step.x() != 0 && !(m_sizeEdges & horizontal)) {
        m_sizeEdges |= step.x() < 0 ? Qt::LeftEdge : Qt::RightEdge;
        return;
    }
    if (step.y() != 0 && !(m_sizeEdges & vertical)) {
        m_sizeEdges |= step.y() < 0 ? Qt::TopEdge : Qt::BottomEdge;
        return;
    }
    QRect place = m_window->geometry();
    const QSize minimum = m_window->minimumSize();
    // QRect's right() is left + width - 1, hence the 1. With left 100, right 299 and minimum width
    // 196, a step of 8 stops at 104, not 108. The opposite edge stays put.
    if (m_sizeEdges & Qt::LeftEdge)
        place.setLeft(std::min(place.left() + step.x(), place.right() + 1 - minimum.width()));
    if (m_sizeEdges & Qt::RightEdge)
        place.setRight(std::max(place.right() + step.x(), place.left() - 1 + minimum.width()));
    if (m_sizeEdges & Qt::TopEdge)
        place.setTop(std::min(place.top() + step.y(), place.bottom() + 1 - minimum.height()));
    if (m_sizeEdges & Qt::BottomEdge)
        place.setBottom(std::max(place.bottom() + step.y(), place.top() - 1 + minimum.height()));
    m_window->setGeometry(place);
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_keyboardMoving)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        QPoint step;
        switch (key->key()) {
        case Qt::Key_Left:
            step = {-kKeyboardStep, 0};
            break;
        case Qt::Key_Right:
            step = {kKeyboardStep, 0};
            break;
        case Qt::Key_Up:
            step = {0, -kKeyboardStep};
            break;
        case Qt::Key_Down:
            step = {0, kKeyboardStep};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EndKeyboardMove(true);
            return true;
        case Qt::Key_Escape:
            EndKeyboardMove(false);
            return true;
        // Other keys are swallowed, so the window gets no typing during the move.
        default:
            return true;
        }
        if (m_sizing)
            SizeBy(step);
        else
            m_window->move(m_window->pos() + step);
        return true;
    }
    case QEvent::ShortcutOverride:
        // Taken here, so no shortcut of the window fires while it is being moved.
        event->accept();
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    case QEvent::MouseButtonPress:
        // A click keeps the place reached, as Enter does.
        EndKeyboardMove(true);
        return true;
    // The grabs must not outlive the window's turn; false lets the window handle the event too.
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        EndKeyboardMove(true);
        return false;
    default:
        return false;
    }
}

} // namespace vcl
