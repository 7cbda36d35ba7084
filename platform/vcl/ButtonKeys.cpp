/*
 * Filters key presses on the form and turns a plain Enter or Return into a click on the focused
 * push button; other events pass on untouched.
 */
#include "platform/vcl/ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

ButtonKeys::ButtonKeys(QWidget* form) : QObject(form), m_form(form) { form->installEventFilter(this); }

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The keypad's Enter carries KeypadModifier, so that one is allowed; Ctrl+Enter or Shift+Enter
    // is left alone.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (!button || button->window() != m_form || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace vcl
