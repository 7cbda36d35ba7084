/*
 * Serves the notebook's tabs as accessible parts, asking the notebook for their number at each
 * call so that later pages count too.
 */
#include "config/TabbedNotebookAccessible.h"

#include "config/NotebookTabAccessible.h"
#include "config/TabbedNotebook.h"

TabbedNotebookAccessible::TabbedNotebookAccessible(TabbedNotebook* notebook)
    : vcl::PartsAccessible(notebook, QAccessible::PageTabList)
{
}

int TabbedNotebookAccessible::PartCount() const { return static_cast<TabbedNotebook*>(widget())->Count(); }

QAccessibleInterface* TabbedNotebookAccessible::Part(int index) const
{
    // Fills the gap up to the index, so a tab's position in m_tabs equals its index.
    while (int(m_tabs.size()) <= index) {
        m_tabs.push_back(new NotebookTabAccessible(static_cast<TabbedNotebook*>(widget()), int(m_tabs.size())));
        Keep(m_tabs.back());
    }
    return m_tabs[std::size_t(index)];
}
