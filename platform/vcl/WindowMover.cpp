#include "platform/vcl/WindowMover.h"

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
    if (m_dragging)
        m_window->move(m_origin + (globalPos - m_pressPos));
}

void WindowMover::EndDrag() { m_dragging = false; }

void WindowMover::BeginKeyboardMove()
{
    if (m_keyboardMoving)
        return;
    m_dragging = false;
    m_keyboardMoving = true;
    m_origin = m_window->pos();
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
    if (!keep)
        m_window->move(m_origin);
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
        default:
            return true;
        }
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
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        EndKeyboardMove(true);
        return false;
    default:
        return false;
    }
}

} // namespace vcl
