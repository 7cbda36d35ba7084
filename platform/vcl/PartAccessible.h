#pragma once
// A part that a widget draws itself (a box of a frame, an item of a menu, a tab of a notebook)
// on the accessibility bus: an interface without a widget of its own, the child of its owner's
// interface, pressed as a click on it would be, and by default without children.
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace vcl {

class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PartAccessible(QWidget* owner) : m_owner(owner) {}

    bool isValid() const override { return m_owner; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // The press action while the part can be pressed.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    virtual bool Pressable() const { return isValid(); }
    virtual void Press() = 0;
    // A rectangle in the widget's coordinates on the screen; a null one stays null.
    static QRect OnScreen(const QWidget* widget, QRect local);

private:
    QPointer<QWidget> m_owner;
};

} // namespace vcl
