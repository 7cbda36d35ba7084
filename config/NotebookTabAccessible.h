#pragma once
// One tab of the tabbed notebook on the accessibility bus: a page tab named by its caption,
// selected while its page shows; pressing it turns to its page, as a click on it does.
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

class TabbedNotebook;

class NotebookTabAccessible : public vcl::PartAccessible {
public:
    NotebookTabAccessible(TabbedNotebook* notebook, int index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override;

protected:
    void Press() override;

private:
    QPointer<TabbedNotebook> m_notebook;
    int m_index;
};
