#pragma once
// The open system menu on the accessibility bus: a pop-up menu, the child of its form's
// control-menu box, whose children are its items in order.
#include <QAccessibleWidget>

namespace vcl {

class SystemMenuPopup;

class SystemMenuAccessible : public QAccessibleWidget {
public:
    explicit SystemMenuAccessible(SystemMenuPopup* menu);

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    SystemMenuPopup* Menu() const;
};

} // namespace vcl
