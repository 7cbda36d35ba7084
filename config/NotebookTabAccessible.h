#pragma once
// One tab of the tabbed notebook on the accessibility bus: a page tab named by its caption,
// selected while its page shows; pressing it turns to its page, as a click on it does.
#include <QAccessibleInterface>
#include <QPointer>

class TabbedNotebook;

class NotebookTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NotebookTabAccessible(TabbedNotebook* notebook, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TabbedNotebook> m_notebook;
    int m_index;
};
