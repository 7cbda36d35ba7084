/*
 * Joins two kinds of children under one index range: the derived class's parts first, then the
 * widget's real child widgets. Parts are registered through Keep() and deleted by id in the
 * destructor, so the derived class must not delete them itself.
 */
#include "platform/vcl/PartsAccessible.h"

#include <QAbstractScrollArea>

#include <algorithm>

namespace vcl {

PartsAccessible::PartsAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

PartsAccessible::~PartsAccessible()
{
    for (QAccessible::Id part : m_parts)
        QAccessible::deleteAccessibleInterface(part);
}

// Const because derived classes make parts lazily from const queries; hence the mutable id list.
QAccessibleInterface* PartsAccessible::Keep(QAccessibleInterface* part) const
{
    m_parts.push_back(QAccessible::registerAccessibleInterface(part));
    return part;
}

std::vector<QAccessibleInterface*> PartsAccessible::WidgetChildren() const
{
    // The parts are drawn on a scroll area's viewport: the bare viewport is no object of its own.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget());
    std::vector<QAccessibleInterface*> children;
    // The base class is named outright because a plain childCount() or child() would reach the
    // overrides below, which call this method again without end.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
        if (QAccessibleInterface* child = QAccessibleWidget::child(i); child && !(area && child->object() == area->viewport()))
            children.push_back(child);
    return children;
}

int PartsAccessible::childCount() const { return PartCount() + int(WidgetChildren().size()); }

QAccessibleInterface* PartsAccessible::child(int index) const
{
    const int parts = PartCount();
    if (index < 0)
        return nullptr;
    if (index < parts)
        return Part(index);
    // Indexes past the parts are shifted down: with 3 parts, index 4 is the child widget at 1.
    // Past the end gives null.
    const std::vector<QAccessibleInterface*> children = WidgetChildren();
    return std::size_t(index - parts) < children.size() ? children[std::size_t(index - parts)] : nullptr;
}

int PartsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Comparing goes through Part(), which may create parts not asked for before. An unknown
    // interface gives -1.
    const int parts = PartCount();
    for (int i = 0; i < parts; ++i)
        if (Part(i) == child)
            return i;
    const std::vector<QAccessibleInterface*> children = WidgetChildren();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : parts + int(found - children.begin());
}

} // namespace vcl
