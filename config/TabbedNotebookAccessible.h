#pragma once
// The tabbed notebook on the accessibility bus: a page tab list whose children are its tabs,
// named by their captions, and then the pages.
#include <QAccessibleWidget>

#include <vector>

class NotebookTabAccessible;
class TabbedNotebook;

class TabbedNotebookAccessible : public QAccessibleWidget {
public:
    explicit TabbedNotebookAccessible(TabbedNotebook* notebook);
    ~TabbedNotebookAccessible() override;

    // The factory for QAccessible::installFactory: this interface for every tabbed notebook.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    TabbedNotebook* Notebook() const;
    // The tab's interface, made when first asked for: pages are added after the notebook is made.
    NotebookTabAccessible* Tab(int index) const;

    mutable std::vector<NotebookTabAccessible*> m_tabs;
};
