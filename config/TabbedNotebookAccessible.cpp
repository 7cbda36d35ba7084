#include "config/TabbedNotebookAccessible.h"

#include "config/NotebookTabAccessible.h"
#include "config/TabbedNotebook.h"

TabbedNotebookAccessible::TabbedNotebookAccessible(TabbedNotebook* notebook)
    : QAccessibleWidget(notebook, QAccessible::PageTabList)
{
}

TabbedNotebookAccessible::~TabbedNotebookAccessible()
{
    for (NotebookTabAccessible* tab : m_tabs)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tab));
}

QAccessibleInterface* TabbedNotebookAccessible::Create(const QString& className, QObject* object)
{
    if (className != QLatin1String(TabbedNotebook::staticMetaObject.className()))
        return nullptr;
    auto* notebook = qobject_cast<TabbedNotebook*>(object);
    return notebook ? new TabbedNotebookAccessible(notebook) : nullptr;
}

TabbedNotebook* TabbedNotebookAccessible::Notebook() const { return static_cast<TabbedNotebook*>(widget()); }

NotebookTabAccessible* TabbedNotebookAccessible::Tab(int index) const
{
    while (int(m_tabs.size()) <= index) {
        auto* tab = new NotebookTabAccessible(Notebook(), int(m_tabs.size()));
        QAccessible::registerAccessibleInterface(tab);
        m_tabs.push_back(tab);
    }
    return m_tabs[std::size_t(index)];
}

int TabbedNotebookAccessible::childCount() const { return Notebook()->Count() + QAccessibleWidget::childCount(); }

QAccessibleInterface* TabbedNotebookAccessible::child(int index) const
{
    const int tabs = Notebook()->Count();
    if (index < 0)
        return nullptr;
    return index < tabs ? Tab(index) : QAccessibleWidget::child(index - tabs);
}

int TabbedNotebookAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int tabs = Notebook()->Count();
    for (int i = 0; i < tabs && i < int(m_tabs.size()); ++i)
        if (m_tabs[std::size_t(i)] == child)
            return i;
    const int index = QAccessibleWidget::indexOfChild(child);
    return index < 0 ? -1 : index + tabs;
}
