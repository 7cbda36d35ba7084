/*
 * Answers accessibility queries for the row at one fixed index of a tree widget. Nearly every
 * answer goes through Item(), which finds the item now at that index, so no item pointer is held
 * between calls and a deleted item is not touched.
 */
#include "platform/vcl/OutlineRowAccessible.h"

#include "platform/vcl/OutlineAccessible.h"

#include <QTreeWidget>

namespace vcl {

OutlineRowAccessible::OutlineRowAccessible(QTreeWidget* tree, std::size_t index)
    : PartAccessible(tree), m_tree(tree), m_index(index)
{
}

// The same object can stand for different items over time: with A and B showing, index 1 is B, but
// once A opens over X it is X. Null when the tree is gone or fewer rows show.
QTreeWidgetItem* OutlineRowAccessible::Item() const
{
    if (!m_tree)
        return nullptr;
    const std::vector<QTreeWidgetItem*> rows = OutlineAccessible::ShownRows(m_tree);
    return m_index < rows.size() ? rows[m_index] : nullptr;
}

bool OutlineRowAccessible::isValid() const { return Item() != nullptr; }

QString OutlineRowAccessible::text(QAccessible::Text t) const
{
    const QTreeWidgetItem* item = Item();
    return t == QAccessible::Name && item ? item->text(0) : QString();
}

QRect OutlineRowAccessible::rect() const
{
    QTreeWidgetItem* item = Item();
    // visualItemRect() is in viewport coordinates, so the viewport and not the tree is the widget
    // to map from.
    return item ? OnScreen(m_tree->viewport(), m_tree->visualItemRect(item)) : QRect();
}

QAccessible::State OutlineRowAccessible::state() const
{
    QAccessible::State s;
    QTreeWidgetItem* item = Item();
    if (!item) {
        s.invalid = true;
        return s;
    }
    s.invisible = !m_tree->isVisible();
    s.offscreen = !m_tree->viewport()->rect().intersects(m_tree->visualItemRect(item));
    s.disabled = !m_tree->isEnabled();
    s.focusable = true;
    s.focused = m_tree->currentItem() == item && m_tree->hasFocus();
    s.selectable = true;
    s.selected = item->isSelected();
    // A row without children is neither expanded nor collapsed, whatever its item's own flag says.
    s.expandable = item->childCount() > 0;
    s.expanded = s.expandable && item->isExpanded();
    s.collapsed = s.expandable && !item->isExpanded();
    return s;
}

void OutlineRowAccessible::Press()
{
    // Changing the current item also fires the signal by which OutlineAccessible announces the
    // focus.
    if (QTreeWidgetItem* item = Item(); item && m_tree->isEnabled())
        m_tree->setCurrentItem(item);
}

} // namespace vcl
