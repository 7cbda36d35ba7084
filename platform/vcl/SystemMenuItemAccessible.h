#pragma once
// An item of the system menu on the accessibility bus: a menu item (or separator) with its
// text and enabled and checked states. Pressed, it acts as a click on it does: the menu closes
// and the command is sent, after the bus call has had its answer.
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

class QAction;

namespace vcl {

class SystemMenuPopup;

class SystemMenuItemAccessible : public PartAccessible {
public:
    SystemMenuItemAccessible(SystemMenuPopup* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

protected:
    bool Pressable() const override;
    void Press() override;

private:
    QPointer<SystemMenuPopup> m_menu;
    QPointer<QAction> m_action;
};

} // namespace vcl
