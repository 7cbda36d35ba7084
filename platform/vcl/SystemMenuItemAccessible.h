#pragma once
// An item of the system menu on the accessibility bus: a menu item (or separator) with its
// text and enabled and checked states. Pressed, it acts as a click on it does: the menu closes
// and the command is sent, after the bus call has had its answer.
#include <QAccessibleInterface>
#include <QPointer>

class QAction;

namespace vcl {

class SystemMenuPopup;

class SystemMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SystemMenuItemAccessible(SystemMenuPopup* menu, QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<SystemMenuPopup> m_menu;
    QPointer<QAction> m_action;
};

} // namespace vcl
