#pragma once
// A box of a form's custom-drawn caption on the accessibility bus: the control-menu box, which
// opens the system menu and holds it as its child while it is open, or a minimise or maximise
// box, which sends its command as a click on it does.
#include "platform/vcl/FormFrame.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace vcl {

class TForm;

class FrameBoxAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    FrameBoxAccessible(TForm* form, FrameHit box);

    FrameHit Box() const { return m_box; }
    // Whether the form's frame draws this box now.
    bool Shown() const;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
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
    QRect FrameRect() const;
    // The open system menu's interface, or null.
    QAccessibleInterface* OpenMenu() const;

    QPointer<TForm> m_form;
    FrameHit m_box;
};

} // namespace vcl
