/*
 * Answers a request for the name with the panel's current text, trimmed, and leaves other requests
 * to QAccessibleWidget.
 */
#include "launcher/ClockPanelAccessible.h"

#include "launcher/TClockPanel.h"

ClockPanelAccessible::ClockPanelAccessible(TClockPanel* clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

QString ClockPanelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromLatin1(static_cast<const TClockPanel*>(widget())->Text()).trimmed();
    return QAccessibleWidget::text(t);
}
