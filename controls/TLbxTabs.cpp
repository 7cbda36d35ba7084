#include "controls/TLbxTabs.h"

#include "controls/ItemPainter.h"
#include "controls/ListBoxAccessible.h"
#include "platform/vcl/AccessibleFactory.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/win/TabbedText.h"

#include <QPainter>

TLbxTabs::TLbxTabs(QWidget* parent) : QListWidget(parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<ListBoxAccessible, TLbxTabs>);
    ListBoxAccessible::AnnounceChanges(this);
    setItemDelegate(new ItemPainter(this, [this](QPainter& canvas, int index, QRect rect, QStyle::State) {
        ItemPainter::DrawStandardItem(canvas, rect, item(index)->text().toStdString(), true, TabStopPixels());
    }));
}

void TLbxTabs::SetTabStop(std::int16_t count, std::int16_t position)
{
    // A negative count is treated like 0: the units stay empty.
    m_dialogUnits.clear();
    if (count > 0)
        m_dialogUnits.push_back(position);
    viewport()->update();
}

std::vector<std::int16_t> TLbxTabs::TabStopPixels() const
{
    // Dialog units are quarters of the dialog base unit, the system font's average width, whatever
    // font the list itself is written in.
    return win::ListBoxTabStops(m_dialogUnits, win::AveCharWidth(QFontMetrics(vcl::FormFramePainter::CaptionFont())));
}
