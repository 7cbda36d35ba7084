/*
 * Answers for one row by looking it up in the list at each call, holding only the index and no
 * item. An object therefore follows its position rather than an item, and isValid has to be
 * checked before the item is read. m_pickList decides between the two behaviours: check box with a
 * toggle action, or selectable list item.
 */
#include "controls/ListRowAccessible.h"

#include "controls/TPickList.h"

ListRowAccessible::ListRowAccessible(QListWidget* list, TPickList* pickList, int index)
    : vcl::PartAccessible(list), m_list(list), m_pickList(pickList), m_index(index)
{
}

// A row that carries a tick reads as a check box: Qt's bridge passes no checkable state, so a
// list item would read unticked as a plain row.
QAccessible::Role ListRowAccessible::role() const { return m_pickList ? QAccessible::CheckBox : QAccessible::ListItem; }

// The QPointer turns null when the list is destroyed, and the index falls out of range when rows
// are removed.
bool ListRowAccessible::isValid() const { return m_list && m_index < m_list->count(); }

QString ListRowAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const QString line = m_list->item(m_index)->text();
    const qsizetype tab = line.indexOf('\t');
    // Without a tab, indexOf gives -1 and left(-1) returns the whole line. Of "a", "b" and "c"
    // with tabs between, the name is "a" and the description "b c".
    if (t == QAccessible::Name)
        return line.left(tab);
    if (t == QAccessible::Description && tab >= 0)
        return line.mid(tab + 1).replace('\t', ' ');
    return {};
}

QRect ListRowAccessible::rect() const
{
    // visualItemRect is in the viewport's coordinates, so the conversion starts from the viewport
    // and not from the list.
    return isValid() ? OnScreen(m_list->viewport(), m_list->visualItemRect(m_list->item(m_index))) : QRect();
}

QAccessible::State ListRowAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const bool marked = m_list->item(m_index)->isSelected();
    const bool current = m_list->currentRow() == m_index;
    s.invisible = !m_list->isVisible();
    s.offscreen = !m_list->viewport()->rect().intersects(m_list->visualItemRect(m_list->item(m_index)));
    s.disabled = !m_list->isEnabled();
    s.focusable = true;
    // The list keeps its current row when it loses the focus, so both conditions are needed.
    s.focused = current && m_list->hasFocus();
    s.selectable = true;
    if (m_pickList) {
        s.checkable = true;
        s.checked = marked;
    } else {
        s.selected = marked;
    }
    return s;
}

QStringList ListRowAccessible::actionNames() const
{
    if (!m_pickList || !Pressable())
        return PartAccessible::actionNames();
    return {toggleAction()};
}

void ListRowAccessible::doAction(const QString& actionName)
{
    // A pick list's row drops any other action name; a plain row leaves them all to the base
    // class.
    if (m_pickList && actionName == toggleAction() && Pressable())
        Press();
    else if (!m_pickList)
        PartAccessible::doAction(actionName);
}

void ListRowAccessible::Press()
{
    if (!m_list->isEnabled())
        return;
    // ToggleRow also makes the row current, so both branches move the current row here.
    if (m_pickList)
        m_pickList->ToggleRow(m_index);
    else
        m_list->setCurrentRow(m_index);
}
