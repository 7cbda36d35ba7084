#pragma once
// The factory for QAccessible::installFactory that gives every widget of class Widget (which
// must carry Q_OBJECT) the accessible interface Interface, made from the widget.
#include <QAccessible>

namespace vcl {

template <typename Interface, typename Widget>
QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(Widget::staticMetaObject.className()))
        return nullptr;
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? new Interface(widget) : nullptr;
}

} // namespace vcl
