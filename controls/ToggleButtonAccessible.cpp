/*
 * Presents the button as a radio button, reading its caption and down state afresh at each call
 * and adding them to what QAccessibleWidget reports.
 */
#include "controls/ToggleButtonAccessible.h"

#include "controls/TToggleButton.h"

ToggleButtonAccessible::ToggleButtonAccessible(TToggleButton* button)
    : QAccessibleWidget(button, QAccessible::RadioButton)
{
}

TToggleButton* ToggleButtonAccessible::Button() const { return static_cast<TToggleButton*>(widget()); }

QString ToggleButtonAccessible::text(QAccessible::Text t) const
{
    // A name set explicitly on the button wins over its caption.
    if (t != QAccessible::Name || !Button()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // The mnemonic mark is not part of the name: "&Left" reads as "Left".
    return Button()->text().remove(QLatin1Char('&'));
}

QAccessible::State ToggleButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
}

QStringList ToggleButtonAccessible::actionNames() const
{
    return Button()->isEnabled() ? QStringList{toggleAction()} : QStringList{};
}

void ToggleButtonAccessible::doAction(const QString& actionName)
{
    // click() takes the same path as a user's press, so clicked is emitted and any button group
    // applies its rule.
    if (actionName == toggleAction() && Button()->isEnabled())
        Button()->click();
}
