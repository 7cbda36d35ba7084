/*
 * Presents the rows showing in a tree widget as accessible children by index, and announces focus
 * changes among them. The tree is walked afresh for each count or look-up, so opening or closing a
 * row needs no bookkeeping here. The two connections made in the constructor turn changes of
 * current item and of application focus into accessibility events, and find the row's interface by
 * its place in that same walk.
 */
#include "platform/vcl/OutlineAccessible.h"

#include "platform/vcl/OutlineRowAccessible.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>

namespace vcl {

namespace {

// A closed item is added but its children are not visited: A open over B, B closed over C, then D
// gives A, B, D.
void AddShown(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& rows)
{
    rows.push_back(item);
    if (item->isExpanded())
        for (int i = 0; i < item->childCount(); ++i)
            AddShown(item->child(i), rows);
}

} // namespace

OutlineAccessible::OutlineAccessible(QTreeWidget* tree) : PartsAccessible(tree, QAccessible::Tree)
{
    // The row of the current item, while a screen reader listens.
    const auto row = [tree](QTreeWidgetItem* item) -> QAccessibleInterface* {
        // Looked up anew for each event, and not made at all while nothing listens.
        QAccessibleInterface* outline = QAccessible::isActive() ? QAccessible::queryAccessibleInterface(tree) : nullptr;
        const std::vector<QTreeWidgetItem*> rows = ShownRows(tree);
        const auto found = std::find(rows.begin(), rows.end(), item);
        // Rows come before child widgets among the children, so a row's place in the list is also
        // its child index.
        return outline && item && found != rows.end() ? outline->child(int(found - rows.begin())) : nullptr;
    };
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [tree, row](QTreeWidgetItem* current) {
        if (QAccessibleInterface* focused = tree->hasFocus() ? row(current) : nullptr) {
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
    // An outline being destroyed gives up the focus as a mere widget, which the cast tells apart.
    QObject::connect(qApp, &QApplication::focusChanged, tree, [tree, row](QWidget* old, QWidget*) {
        if (QAccessibleInterface* left = qobject_cast<QTreeWidget*>(old) == tree ? row(tree->currentItem()) : nullptr) {
            // This state marks which flags changed, not their new values; the new value comes from
            // the row's own state().
            QAccessible::State changed;
            changed.focused = true;
            QAccessibleStateChangeEvent event(left, changed);
            QAccessible::updateAccessibility(&event);
        }
    });
}

std::vector<QTreeWidgetItem*> OutlineAccessible::ShownRows(const QTreeWidget* tree)
{
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        AddShown(tree->topLevelItem(i), rows);
    return rows;
}

int OutlineAccessible::PartCount() const { return int(ShownRows(static_cast<QTreeWidget*>(widget())).size()); }

QAccessibleInterface* OutlineAccessible::Part(int index) const
{
    // Fills up to the index: with two rows made, asking for index 4 makes 2, 3 and 4. Closing a
    // branch removes no row object; those past the end turn invalid until enough rows show again.
    while (int(m_rows.size()) <= index) {
        m_rows.push_back(new OutlineRowAccessible(static_cast<QTreeWidget*>(widget()), m_rows.size()));
        Keep(m_rows.back());
    }
    return m_rows[std::size_t(index)];
}

} // namespace vcl
