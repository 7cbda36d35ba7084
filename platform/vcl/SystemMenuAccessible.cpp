/*
 * Presents the menu's current QActions as accessible children, with the position in actions() as
 * the child index. An item's interface is made when child() is first asked for it and is found
 * again through its action. childAt() and indexOfChild() therefore both work by finding the action
 * in that same list.
 */
#include "platform/vcl/SystemMenuAccessible.h"

#include "platform/vcl/FormAccessible.h"
#include "platform/vcl/FrameBoxAccessible.h"
#include "platform/vcl/SystemMenuItemAccessible.h"
#include "platform/vcl/SystemMenuPopup.h"

#include <QAction>

namespace vcl {

SystemMenuAccessible::SystemMenuAccessible(SystemMenuPopup* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

SystemMenuPopup* SystemMenuAccessible::Menu() const { return static_cast<SystemMenuPopup*>(widget()); }

QAccessibleInterface* SystemMenuAccessible::parent() const
{
    QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(Menu()->parentWidget());
    // The pop-up's parent widget is the form, but on the bus the menu hangs below the form's box;
    // any other owner is returned as it is.
    if (auto* form = dynamic_cast<FormAccessible*>(owner))
        return form->SystemMenuBox();
    return owner ? owner : QAccessibleWidget::parent();
}

int SystemMenuAccessible::childCount() const { return int(Menu()->actions().size()); }

QAccessibleInterface* SystemMenuAccessible::child(int index) const
{
    const QList<QAction*> actions = Menu()->actions();
    if (index < 0 || index >= actions.size())
        return nullptr;
    QAction* action = actions[index];
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action))
        return known;
    // Made once per item; the cache drops it when the item goes at the next filling.
    auto* item = new SystemMenuItemAccessible(Menu(), action);
    // Registering files the item under its object(), the action, which is how the query above
    // finds it next time.
    QAccessible::registerAccessibleInterface(item);
    return item;
}

int SystemMenuAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // An interface whose object is no QAction casts to null, which is not in the list, so the
    // result is -1.
    return child ? int(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
}

QAccessibleInterface* SystemMenuAccessible::childAt(int x, int y) const
{
    QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return action ? child(int(Menu()->actions().indexOf(action))) : nullptr;
}

} // namespace vcl
