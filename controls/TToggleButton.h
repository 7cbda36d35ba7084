#pragma once
// A push button that stays down once pressed and comes up at the next press: one of a group of
// buttons of which at most one is down. It reads on the bus as a radio button of its group, where
// a checkable QPushButton reads as an independent check box; the bridge offers no toggle-button
// role (a button reads as a push button).
#include <QPushButton>

class TToggleButton : public QPushButton {
    Q_OBJECT
public:
    TToggleButton(const QString& caption, QWidget* parent);
};
