/*
 * Lists a folder's files that match a mask and lets the rows be dragged out. A new folder or mask
 * rereads the folder at once through Update, which fills m_names and the rows in the same order.
 * FileName relies on that match to turn the current row into a full path.
 */
#include "config/FileListBox.h"

#include "controls/ListBoxAccessible.h"
#include "platform/dos/DosFolder.h"
#include "platform/vcl/AccessibleFactory.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kRowHeight = 14;

} // namespace

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<ListBoxAccessible, FileListBox>);
    ListBoxAccessible::AnnounceChanges(this);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setUniformItemSizes(true);
}

void FileListBox::SetDirectory(const std::string& dosFolder)
{
    m_directory = dosFolder;
    Update();
}

void FileListBox::SetMask(const std::string& mask)
{
    m_mask = mask;
    Update();
}

std::string FileListBox::FileName() const
{
    const int row = currentRow();
    if (row < 0 || row >= int(m_names.size()) || m_directory.empty())
        return {};
    // The name comes from m_names and not from the row's text, which has been through Shown and
    // may be spelled differently.
    return dos::DosFolder::Join(m_directory, m_names[std::size_t(row)]);
}

void FileListBox::Update()
{
    clear();
    // With no folder set yet the list is just emptied, so a mask can be given before the first
    // folder.
    m_names = m_directory.empty() ? std::vector<std::string>{} : dos::DosFolder::Files(m_directory, m_mask);
    for (const std::string& name : m_names) {
        auto* item = new QListWidgetItem(QString::fromStdString(dos::DosFolder::Shown(name)), this);
        item->setSizeHint(QSize(0, kRowHeight));
    }
}

void FileListBox::paintEvent(QPaintEvent* event)
{
    // The rows are painted first, so that the focus rectangle lies on top of them.
    QListWidget::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid() || count() == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = visualItemRect(item(0));
    focus.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void FileListBox::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // paintEvent's extra rectangle depends on the focus, so the view is repainted as the focus
    // comes, and again as it goes to take the rectangle away.
    viewport()->update();
}

void FileListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
