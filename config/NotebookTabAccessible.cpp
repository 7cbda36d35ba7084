#include "config/NotebookTabAccessible.h"

#include "config/TabbedNotebook.h"

NotebookTabAccessible::NotebookTabAccessible(TabbedNotebook* notebook, int index) : m_notebook(notebook), m_index(index)
{
}

bool NotebookTabAccessible::isValid() const { return m_notebook && m_index < m_notebook->Count(); }

QWindow* NotebookTabAccessible::window() const { return m_notebook ? m_notebook->window()->windowHandle() : nullptr; }

QAccessibleInterface* NotebookTabAccessible::parent() const { return QAccessible::queryAccessibleInterface(m_notebook); }

QString NotebookTabAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? m_notebook->TabText(m_index) : QString();
}

QRect NotebookTabAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect tab = m_notebook->TabRect(m_index);
    return QRect(m_notebook->mapToGlobal(tab.topLeft()), tab.size());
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
    s.focused = current && m_notebook->hasFocus();
    return s;
}

void* NotebookTabAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList NotebookTabAccessible::actionNames() const
{
    return isValid() ? QStringList{pressAction()} : QStringList{};
}

void NotebookTabAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && isValid() && m_notebook->isEnabled())
        m_notebook->SetPageIndex(m_index);
}
