#include "config/LaunchOutline.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace {

constexpr int kNodeHeight = 14;
// The drag carries nothing: the drop reads the outline's selection, as the list box does.
constexpr const char* kOutlineDrag = "application/x-tessaly-outline-item";

// The outline's own 16 x 16 pictures, a folder for a group and a page for an item, drawn here
// because the style's icons are looked up in the icon theme, which is slow at start-up.
QPixmap Picture(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    draw(painter);
    return picture;
}

// Closed while the group is collapsed; open, its front flap tipped forward, while it is
// expanded (the view draws an expanded node with the icon's On state).
QIcon FolderPicture()
{
    QIcon icon(Picture([](QPainter& painter) {
        painter.setBrush(QColor(255, 255, 0));
        painter.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(14, 4), QPoint(14, 13), QPoint(1, 13)}));
    }));
    icon.addPixmap(Picture([](QPainter& painter) {
                       painter.setBrush(QColor(128, 128, 0));
                       painter.drawPolygon(QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 13),
                                                     QPoint(1, 13)}));
                       painter.setBrush(QColor(255, 255, 0));
                       painter.drawPolygon(QPolygon({QPoint(1, 13), QPoint(4, 7), QPoint(15, 7), QPoint(12, 13)}));
                   }),
                   QIcon::Normal, QIcon::On);
    return icon;
}

QIcon PagePicture()
{
    return QIcon(Picture([](QPainter& painter) {
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygon({QPoint(3, 2), QPoint(9, 2), QPoint(12, 5), QPoint(12, 13), QPoint(3, 13)}));
        painter.drawPolyline(QPolygon({QPoint(9, 2), QPoint(9, 5), QPoint(12, 5)}));
    }));
}

} // namespace

LaunchOutline::LaunchOutline(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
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
