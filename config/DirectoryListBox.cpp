/*
 * Shows the way down to the current folder, and its subfolders, as indented rows. SetDirectory
 * resolves a path, stores it, refills the rows and then announces the change; activating a row
 * sends its stored path through the same steps. Path and depth travel in each item's data, so the
 * delegate can indent a row without knowing the tree.
 */
#include "config/DirectoryListBox.h"

#include "controls/ListBoxAccessible.h"
#include "platform/dos/DosFolder.h"
#include "platform/vcl/AccessibleFactory.h"

#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int kIndent = 8;
constexpr int kRowHeight = 16;
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole;

// Shifts each row right by its depth, as the folder tree is drawn.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves, so the row still ends at the same right edge; at depth 2 it
        // starts 16 pixels further in.
        shifted.rect.setLeft(option.rect.left() + index.data(kDepthRole).toInt() * kIndent);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // The width grows by the same indent, so that scrolling sideways can reach the end of a
        // deeply nested name.
        size.setWidth(size.width() + index.data(kDepthRole).toInt() * kIndent);
        size.setHeight(kRowHeight);
        return size;
    }
};

} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<ListBoxAccessible, DirectoryListBox>);
    ListBoxAccessible::AnnounceChanges(this);
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(13, 13));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The path is copied out of the item first, since refilling the list deletes the very item
        // that was activated.
        SetDirectory(item->data(kPathRole).toString().toStdString());
    });
}

bool DirectoryListBox::SetDirectory(const std::string& dosPath)
{
    const auto folder = dos::DosFolder::Resolve(dosPath);
    if (!folder)
        return false;
    m_directory = *folder;
    Fill();
    // Emitted last, so that listeners find the new folder and its rows in place.
    emit DirectoryChanged();
    return true;
}

void DirectoryListBox::Fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QListWidgetItem* current = nullptr;
    for (const dos::DirectoryRow& row : dos::DosFolder::TreeRows(m_directory)) {
        auto* item = new QListWidgetItem(row.open ? open : closed, QString::fromStdString(dos::DosFolder::Shown(row.name)), this);
        item->setData(kPathRole, QString::fromStdString(row.path));
        item->setData(kDepthRole, row.depth);
        // Open rows run from the root down to the current folder, so the last one met is the
        // current folder: for C:\WINDOWS\SYSTEM the root, WINDOWS and SYSTEM take the place in
        // turn, and SYSTEM keeps it.
        if (row.open)
            current = item;
    }
    setCurrentItem(current);
    if (current)
        scrollToItem(current);
}
