#pragma once
// The program's list boxes on the accessibility bus: a list whose children are its rows (see
// ListRowAccessible), then its child widgets. A pick list's rows carry check marks. Unlike Qt's
// own rows, a row is focused only while its list has the focus.
#include "platform/vcl/PartsAccessible.h"

#include <vector>

class ListRowAccessible;
class QListWidget;
class TLbxTabs;
class TPickList;

class ListBoxAccessible : public vcl::PartsAccessible {
public:
    explicit ListBoxAccessible(TPickList* list);
    explicit ListBoxAccessible(TLbxTabs* list);
    // A list of plain rows.
    explicit ListBoxAccessible(QListWidget* list);

    // Tells screen readers of the list's row that takes the focus, of the row that loses it with
    // the list, and of each row whose selection (a pick list's mark) changes.
    static void AnnounceChanges(QListWidget* list);

protected:
    int PartCount() const override;
    // Made when first asked for: rows come and go with the list.
    QAccessibleInterface* Part(int index) const override;

private:
    ListBoxAccessible(QListWidget* list, TPickList* pickList);

    TPickList* m_pickList;
    mutable std::vector<ListRowAccessible*> m_rows;
};
