#pragma once
// The outline of Program Manager's groups (level 1) and their items (level 2), 14-pixel rows
// each with its picture. Moving the mouse over it with only the left button held starts a drag
// at once; over itself the drag is taken only while the selected node is an item.
#include "config/ProgmanGroups.h"

#include <QTreeWidget>

#include <vector>

class LaunchOutline : public QTreeWidget {
    Q_OBJECT
public:
    explicit LaunchOutline(QWidget* parent);

    void Fill(const std::vector<ProgramGroup>& groups);
    // The selected node is an item, not a group.
    bool ItemIsSelected() const;
    // The selected item's title and its group's name; empty when no item is selected.
    QString SelectedTitle() const;
    QString SelectedGroup() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
