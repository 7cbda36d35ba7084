#include "config/LaunchOutline.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>

namespace {

constexpr int kNodeHeight = 14;
// The drag carries nothing: the drop reads the outline's selection, as the list box does.
constexpr const char* kOutlineDrag = "application/x-tessaly-outline-item";

} // namespace

LaunchOutline::LaunchOutline(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(12, 12));
    setIndentation(14);
    setUniformRowHeights(true);
    setAcceptDrops(true);
}

void LaunchOutline::Fill(const std::vector<ProgramGroup>& groups)
{
    clear();
    const QIcon groupPicture = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon itemPicture = style()->standardIcon(QStyle::SP_FileIcon);
    for (const ProgramGroup& group : groups) {
        auto* node = new QTreeWidgetItem(this, QStringList(QString::fromStdString(group.name)));
        node->setIcon(0, groupPicture);
        node->setSizeHint(0, QSize(0, kNodeHeight));
        for (const std::string& title : group.titles) {
            auto* item = new QTreeWidgetItem(node, QStringList(QString::fromStdString(title)));
            item->setIcon(0, itemPicture);
            item->setSizeHint(0, QSize(0, kNodeHeight));
        }
    }
}

bool LaunchOutline::ItemIsSelected() const
{
    const QTreeWidgetItem* node = currentItem();
    return node && node->parent();
}

QString LaunchOutline::SelectedTitle() const { return ItemIsSelected() ? currentItem()->text(0) : QString(); }

QString LaunchOutline::SelectedGroup() const
{
    return ItemIsSelected() ? currentItem()->parent()->text(0) : QString();
}

void LaunchOutline::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(kOutlineDrag, {});
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void LaunchOutline::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this)
        event->acceptProposedAction();
    else
        event->ignore();
}

void LaunchOutline::dragMoveEvent(QDragMoveEvent* event)
{
    // Over a group the drag shows it cannot be dropped; over an item it may go on to the list.
    if (event->source() == this && ItemIsSelected())
        event->acceptProposedAction();
    else
        event->ignore();
}

void LaunchOutline::dropEvent(QDropEvent* event) { event->ignore(); }
