#include "platform/vcl/ControlMenuKey.h"

#include "platform/vcl/FormFrame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vcl {

ControlMenuKey::ControlMenuKey(QWidget* form, const FormFrame& frame, std::function<void()> openMenu)
    : QObject(form), m_form(form), m_frame(frame), m_openMenu(std::move(openMenu))
{
    // Every key of the window, before its controls: a key that a control takes still breaks an
    // Alt pressed alone, and a lit box takes the keys from the focused control.
    QApplication::instance()->installEventFilter(this);
}

bool ControlMenuKey::eventFilter(QObject* watched, QEvent* event)
{
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_form)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A lit box keeps the keys from the window's shortcuts.
        if (m_lit)
            event->accept();
        return m_lit;
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (m_lit)
            return LitKey(key);
        m_altAlone = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && m_altAlone && m_frame.HasSystemMenu())
            SetLit(true);
        m_altAlone = false;
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::WindowDeactivate:
        m_altAlone = false;
        SetLit(false);
        return false;
    default:
        return false;
    }
}

bool ControlMenuKey::LitKey(const QKeyEvent* key)
{
    SetLit(false);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
    case Qt::Key_Up:
        m_openMenu();
        break;
    default:
        break;
    }
    return true;
}

void ControlMenuKey::SetLit(bool lit)
{
    if (m_lit == lit)
        return;
    m_lit = lit;
    m_form->update();
}

} // namespace vcl
