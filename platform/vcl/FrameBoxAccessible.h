#pragma once
// A box of a form's custom-drawn caption on the accessibility bus: the control-menu box, which
// opens the system menu and holds it as its child while it is open, or a minimise or maximise
// box, which sends its command as a click on it does.
#include "platform/vcl/FormFrame.h"
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

namespace vcl {

class TForm;

class FrameBoxAccessible : public PartAccessible {
public:
    FrameBoxAccessible(TForm* form, FrameHit box);

    FrameHit Box() const { return m_box; }
    // Whether the form's frame draws this box now.
    bool Shown() const;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    // The control-menu box also shows its menu by the show-menu action.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

protected:
    bool Pressable() const override { return Shown(); }
    void Press() override;

private:
    QRect FrameRect() const;
    // The open system menu's interface, or null.
    QAccessibleInterface* OpenMenu() const;

    QPointer<TForm> m_form;
    FrameHit m_box;
};

} // namespace vcl
