/*
 * Answers accessibility queries about one notebook tab by asking the notebook afresh each time;
 * only a guarded pointer and the tab's index are stored.
 */
#include "config/NotebookTabAccessible.h"

#include "config/TabbedNotebook.h"

NotebookTabAccessible::NotebookTabAccessible(TabbedNotebook* notebook, int index)
    : vcl::PartAccessible(notebook), m_notebook(notebook), m_index(index)
{
}

// The QPointer turns null once the notebook is destroyed, and the index can outlast its tab, so
// text, rect and state test this before they touch the notebook.
bool NotebookTabAccessible::isValid() const { return m_notebook && m_index < m_notebook->Count(); }

QString NotebookTabAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? m_notebook->TabText(m_index) : QString();
}

QRect NotebookTabAccessible::rect() const
{
    return isValid() ? OnScreen(m_notebook, m_notebook->TabRect(m_index)) : QRect();
}

QAccessible::State NotebookTabAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    const bool current = m_notebook->PageIndex() == m_index;
    s.invisible = !m_notebook->isVisible();
    s.disabled = !m_notebook->isEnabled();
    s.selectable = true;
    s.selected = current;
    s.focusable = true;
    // Keyboard focus belongs to the whole notebook, so it is reported on the current tab alone.
    s.focused = current && m_notebook->hasFocus();
    return s;
}

void NotebookTabAccessible::Press()
{
    if (m_notebook->isEnabled())
        m_notebook->SetPageIndex(m_index);
}
