/*
 * Supplies what parts drawn inside a widget share on the accessibility bus, leaving Pressable and
 * Press to the concrete part.
 */
#include "platform/vcl/PartAccessible.h"

namespace vcl {

QWindow* PartAccessible::window() const { return m_owner ? m_owner->window()->windowHandle() : nullptr; }

QAccessibleInterface* PartAccessible::parent() const { return QAccessible::queryAccessibleInterface(m_owner); }

void* PartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList PartAccessible::actionNames() const { return Pressable() ? QStringList{pressAction()} : QStringList{}; }

void PartAccessible::doAction(const QString& actionName)
{
    // Checked again here, since a client may act on a list of names fetched before the part
    // stopped being pressable.
    if (actionName == pressAction() && Pressable())
        Press();
}

QRect PartAccessible::OnScreen(const QWidget* widget, QRect local)
{
    return widget && !local.isNull() ? QRect(widget->mapToGlobal(local.topLeft()), local.size()) : QRect();
}

} // namespace vcl
