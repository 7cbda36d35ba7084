#pragma once
// An outline (a tree of rows) on the accessibility bus: a tree whose children are its rows as
// they show, depth first through the open ones (see OutlineRowAccessible), then its child
// widgets. Unlike the toolkit's own rows, a row is focused only while the outline has the focus,
// and says so when the outline loses it.
#include "platform/vcl/PartsAccessible.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vcl {

class OutlineRowAccessible;

class OutlineAccessible : public PartsAccessible {
public:
    explicit OutlineAccessible(QTreeWidget* tree);

    // The rows that show, in order: every row whose parents are all open.
    static std::vector<QTreeWidgetItem*> ShownRows(const QTreeWidget* tree);

protected:
    int PartCount() const override;
    // Made when first asked for: a part stands for the shown row of its index.
    QAccessibleInterface* Part(int index) const override;

private:
    mutable std::vector<OutlineRowAccessible*> m_rows;
};

} // namespace vcl
