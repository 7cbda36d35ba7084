#include "config/LaunchListBox.h"

#include "controls/ListBoxAccessible.h"
#include "platform/vcl/AccessibleFactory.h"

#include <QDragMoveEvent>

namespace {

constexpr int kLineHeight = 14;

} // namespace

LaunchListBox::LaunchListBox(QWidget* parent, DragTest accepts, DropHandler dropped)
    : QListWidget(parent), m_accepts(std::move(accepts)), m_dropped(std::move(dropped))
{
    QAccessible::installFactory(&vcl::CreateAccessible<ListBoxAccessible, LaunchListBox>);
    ListBoxAccessible::AnnounceChanges(this);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setUniformItemSizes(true);
}

void LaunchListBox::ShowTitles(const QStringList& titles)
{
    clear();
    for (const QString& title : titles) {
        auto* line = new QListWidgetItem(title, this);
        line->setSizeHint(QSize(0, kLineHeight));
    }
}

// The base class is not called, as it would judge the drag by its MIME type instead of its source.
void LaunchListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LaunchListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LaunchListBox::dropEvent(QDropEvent* event)
{
    if (!m_accepts(event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_dropped(event->source());
}
