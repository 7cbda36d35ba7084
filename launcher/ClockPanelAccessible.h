#pragma once
// The clock panel on the accessibility bus: a label whose name is the time it shows (without
// the panel's padding blank), read from the panel when asked, so the tick does no work for it.
#include <QAccessibleWidget>

class TClockPanel;

class ClockPanelAccessible : public QAccessibleWidget {
public:
    explicit ClockPanelAccessible(TClockPanel* clock);

    QString text(QAccessible::Text t) const override;
};
