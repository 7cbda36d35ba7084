#include "launcher/ClockPanelAccessible.h"

#include "launcher/TClockPanel.h"

ClockPanelAccessible::ClockPanelAccessible(TClockPanel* clock) : QAccessibleWidget(clock, QAccessible::StaticText) {}

QAccessibleInterface* ClockPanelAccessible::Create(const QString& className, QObject* object)
{
    if (className != QLatin1String(TClockPanel::staticMetaObject.className()))
        return nullptr;
    auto* clock = qobject_cast<TClockPanel*>(object);
    return clock ? new ClockPanelAccessible(clock) : nullptr;
}

QString ClockPanelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QString::fromLatin1(static_cast<const TClockPanel*>(widget())->Text()).trimmed();
    return QAccessibleWidget::text(t);
}
