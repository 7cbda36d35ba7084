#pragma once
// A TToggleButton on the accessibility bus: a radio button of its group, named by its caption and
// checked while it is down, whose one action toggles it.
#include <QAccessibleWidget>

class TToggleButton;

class ToggleButtonAccessible : public QAccessibleWidget {
public:
    explicit ToggleButtonAccessible(TToggleButton* button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TToggleButton* Button() const;
};
