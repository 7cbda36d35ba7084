/*
 * Presents a list box's rows as accessible children and reports their changes. The constructors
 * settle whether the rows are check boxes, and Part makes one ListRowAccessible per index on
 * demand. AnnounceChanges is separate from any instance: it hooks the list's signals and looks the
 * interface up at each event, so it can be called before an interface exists.
 */
#include "controls/ListBoxAccessible.h"

#include "controls/ListRowAccessible.h"
#include "controls/TLbxTabs.h"
#include "controls/TPickList.h"

#include <QApplication>

ListBoxAccessible::ListBoxAccessible(TPickList* list) : ListBoxAccessible(list, list) {}

ListBoxAccessible::ListBoxAccessible(TLbxTabs* list) : ListBoxAccessible(list, nullptr) {}

ListBoxAccessible::ListBoxAccessible(QListWidget* list) : ListBoxAccessible(list, nullptr) {}

// A non-null pickList makes every row a check box; only the TPickList constructor passes one, the
// list itself.
ListBoxAccessible::ListBoxAccessible(QListWidget* list, TPickList* pickList)
    : vcl::PartsAccessible(list, QAccessible::List), m_pickList(pickList)
{
}

void ListBoxAccessible::AnnounceChanges(QListWidget* list)
{
    // Asked only while a screen reader listens: otherwise no interface is made for the rows.
    const auto row = [list](int index) -> QAccessibleInterface* {
        QAccessibleInterface* object = QAccessible::isActive() ? QAccessible::queryAccessibleInterface(list) : nullptr;
        return object && index >= 0 && index < list->count() ? object->child(index) : nullptr;
    };
    // A change of current row in a list without the focus is not announced, as none of its rows
    // has the focus then.
    QObject::connect(list, &QListWidget::currentRowChanged, list, [list, row](int index) {
        QAccessibleInterface* focused = list->hasFocus() ? row(index) : nullptr;
        if (focused) {
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
    // A list being destroyed gives up the focus as a mere widget, which the cast tells apart.
    QObject::connect(qApp, &QApplication::focusChanged, list, [list, row](QWidget* old, QWidget*) {
        if (QAccessibleInterface* left = qobject_cast<QListWidget*>(old) == list ? row(list->currentRow()) : nullptr) {
            QAccessible::State changed;
            // The event's state names the bits that changed, not their new values; a reader learns
            // from the row's state() that the focus is gone.
            changed.focused = true;
            QAccessibleStateChangeEvent event(left, changed);
            QAccessible::updateAccessibility(&event);
        }
    });
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [row](const QItemSelection& selected, const QItemSelection& deselected) {
                         QAccessible::State changed;
                         // Both bits are flagged because this code serves both kinds: a pick
                         // list's row reports its mark as checked, a plain row as selected.
                         changed.checked = changed.selected = true;
                         // Rows losing the selection are announced too: when it moves from row 2
                         // to row 5, selected holds 5 and deselected holds 2, giving two events.
                         for (const QItemSelection* rows : {&selected, &deselected})
                             for (const QModelIndex& index : rows->indexes())
                                 if (QAccessibleInterface* marked = row(index.row())) {
                                     QAccessibleStateChangeEvent event(marked, changed);
                                     QAccessible::updateAccessibility(&event);
                                 }
                     });
}

int ListBoxAccessible::PartCount() const { return static_cast<QListWidget*>(widget())->count(); }

QAccessibleInterface* ListBoxAccessible::Part(int index) const
{
    // Objects are made in order so that m_rows[i] stands for row i: asking first for 3 makes 0 to
    // 3. The vector does not shrink with the list; an object past the end reports itself invalid,
    // and one within it describes whatever item now has that index.
    while (int(m_rows.size()) <= index) {
        m_rows.push_back(
            new ListRowAccessible(static_cast<QListWidget*>(widget()), m_pickList, int(m_rows.size())));
        Keep(m_rows.back());
    }
    return m_rows[std::size_t(index)];
}
