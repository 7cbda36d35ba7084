#include "config/LaunchOutline.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kNodeHeight = 14;
// The drag carries nothing: the drop reads the outline's selection, as the list box does.
constexpr const char* kOutlineDrag = "application/x-tessaly-outline-item";

// The outline's own 12 x 12 pictures, a closed folder for a group and a page for an item, drawn
// here because the style's icons are looked up in the icon theme, which is slow at start-up.
QIcon FolderPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 0));
    painter.drawPolygon(QPolygon({QPoint(0, 2), QPoint(4, 2), QPoint(5, 3), QPoint(11, 3), QPoint(11, 10), QPoint(0, 10)}));
    return QIcon(picture);
}

QIcon PagePicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(2, 0), QPoint(7, 0), QPoint(10, 3), QPoint(10, 11), QPoint(2, 11)}));
    painter.drawPolyline(QPolygon({QPoint(7, 0), QPoint(7, 3), QPoint(10, 3)}));
    return QIcon(picture);
}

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
    const QIcon groupPicture = FolderPicture();
    const QIcon itemPicture = PagePicture();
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
