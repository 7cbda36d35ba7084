/*
 * Turns an unmodified Enter or Escape that reaches the form into a click on one of its buttons.
 * The filter sits on the form alone, picks the button by key, and consumes the key only if that
 * button could be clicked.
 */
#include "platform/vcl/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vcl {

namespace {

bool IsCommandButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QPushButton*>(widget);
    return button && !button->isCheckable();
}

} // namespace

DialogKeys::DialogKeys(QWidget* form) : QObject(form), m_form(form) { form->installEventFilter(this); }

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_form || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Enter on the numeric keypad arrives with KeypadModifier set, so that one is let through;
    // Shift+Enter is left to the form.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Press(EnterButton());
    case Qt::Key_Escape:
        return Press(m_cancelButton);
    default:
        return false;
    }
}

QPushButton* DialogKeys::EnterButton() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == m_form && IsCommandButton(focus))
        return static_cast<QPushButton*>(focus);
    // isVisibleTo skips a default button hidden within the form, whether or not the form itself is
    // shown.
    for (QPushButton* button : m_form->findChildren<QPushButton*>())
        if (button->isDefault() && IsCommandButton(button) && button->isVisibleTo(m_form))
            return button;
    return nullptr;
}

bool DialogKeys::Press(QPushButton* button) const
{
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace vcl
