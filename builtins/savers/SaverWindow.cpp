/*
 * Runs one scene in a window that covers one screen. Showing the window starts the timer for an
 * animated scene; each tick advances the scene and asks for a repaint, and paintEvent has it draw
 * its current state. Ending input quits the whole application, which closes the savers on the
 * other monitors too.
 */
#include "builtins/savers/SaverWindow.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace savers {

namespace {
constexpr int kFrameMilliseconds = 33;
// Motion up to this far (in either direction) is a jolt of the desk, not the user.
constexpr int kPointerSlack = 4;
}

SaverWindow::SaverWindow(std::unique_ptr<SaverScene> scene, QScreen* screen) : m_scene(std::move(scene))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Qt no longer clears the background before painting, so each scene must fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setScreen(screen);
    setGeometry(screen->geometry());
    m_pointerStart = QCursor::pos(screen);
}

void SaverWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_scene->Animated())
        m_animation.start(kFrameMilliseconds, this);
    activateWindow();
    raise();
}

void SaverWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_scene->Paint(painter, size());
}

bool SaverWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Timer:
        // Timers other than the animation's are left to QWidget.
        if (static_cast<QTimerEvent*>(event)->timerId() != m_animation.timerId())
            return QWidget::event(event);
        m_scene->Advance(size());
        update();
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        QApplication::quit();
        return true;
    case QEvent::MouseMove: {
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!m_pointerStart)
            m_pointerStart = now;
        // Measured from the start rather than the last event, so slow motion adds up: 3 and then 2
        // pixels make 5 and quit.
        const QPoint moved = now - *m_pointerStart;
        if (qAbs(moved.x()) > kPointerSlack || qAbs(moved.y()) > kPointerSlack)
            QApplication::quit();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

} // namespace savers
