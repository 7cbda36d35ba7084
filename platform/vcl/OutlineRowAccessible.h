#pragma once
// One row of an outline on the accessibility bus: a tree item named by its text, open or closed
// where it has rows below it, selected and focused as the outline shows it; pressing it makes it
// the current row, as a click on it does.
#include "platform/vcl/PartAccessible.h"

#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

namespace vcl {

class OutlineRowAccessible : public PartAccessible {
public:
    // The row that shows at the index, whichever item that is at the time of asking.
    OutlineRowAccessible(QTreeWidget* tree, std::size_t index);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;

protected:
    void Press() override;

private:
    QTreeWidgetItem* Item() const;

    QPointer<QTreeWidget> m_tree;
    std::size_t m_index;
};

} // namespace vcl
