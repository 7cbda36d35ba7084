/*
 * Puts self-drawn parts and child widgets into one index space: indexes below PartCount() go to
 * Part(), and the rest go to QAccessibleWidget with that count taken off. Keep() registers each
 * part and stores its id, and the destructor deletes by those ids.
 */
#include "platform/vcl/PartsAccessible.h"

namespace vcl {

PartsAccessible::PartsAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

PartsAccessible::~PartsAccessible()
{
    for (QAccessible::Id part : m_parts)
        QAccessible::deleteAccessibleInterface(part);
}

QAccessibleInterface* PartsAccessible::Keep(QAccessibleInterface* part) const
{
    m_parts.push_back(QAccessible::registerAccessibleInterface(part));
    return part;
}

int PartsAccessible::childCount() const { return PartCount() + QAccessibleWidget::childCount(); }

QAccessibleInterface* PartsAccessible::child(int index) const
{
    const int parts = PartCount();
    if (index < 0)
        return nullptr;
    return index < parts ? Part(index) : QAccessibleWidget::child(index - parts);
}

int PartsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int parts = PartCount();
    for (int i = 0; i < parts; ++i)
        if (Part(i) == child)
            return i;
    const int index = QAccessibleWidget::indexOfChild(child);
    // With 3 parts, the base's child 0 is index 3 here, and child(3) leads back to it.
    return index < 0 ? -1 : index + parts;
}

} // namespace vcl
