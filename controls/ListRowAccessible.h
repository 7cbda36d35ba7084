#pragma once
// One row of a list control on the accessibility bus: a list item named by its text up to the
// first tab, the rest as its description. A pick list's row is checkable, checked while marked,
// and toggled by its action as Space toggles it; another list's row is selected by pressing it.
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

class QListWidget;
class TPickList;

class ListRowAccessible : public vcl::PartAccessible {
public:
    // pickList is the list itself when it is a pick list, otherwise null.
    ListRowAccessible(QListWidget* list, TPickList* pickList, int index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    void Press() override;

private:
    QPointer<QListWidget> m_list;
    QPointer<TPickList> m_pickList;
    int m_index;
};
