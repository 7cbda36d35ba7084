/*
 * Turns a Qt list into a pick list with several drawing styles and its own click and change
 * signals. Painting comes from ItemPainter into DrawItem, which picks the routine for the style;
 * the check box and bold routines end in WriteItemText. Mouse, keyboard and ToggleRow meet in
 * Click, which emits OnClick and calls Change when the current row differs from the last one
 * reported. Drags go through AnswerDrag, which leaves the decision to the drag-over handler.
 */
#include "controls/TPickList.h"

#include "controls/ItemPainter.h"
#include "controls/ListBoxAccessible.h"
#include "platform/vcl/AccessibleFactory.h"
#include "platform/win/TabbedText.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kMaxItemText = 255;

} // namespace

TPickList::TPickList(QWidget* parent)
    : QListWidget(parent),
      m_painter(new ItemPainter(this, [this](QPainter& canvas, int index, QRect rect, QStyle::State state) {
          DrawItem(canvas, index, rect, state);
      }))
{
    QAccessible::installFactory(&vcl::CreateAccessible<ListBoxAccessible, TPickList>);
    ListBoxAccessible::AnnounceChanges(this);
    setItemDelegate(m_painter);
    setUniformItemSizes(true);
    m_painter->SetItemHeight(m_itemHeight);
    // CreateParams is virtual, but within this constructor the call reaches TPickList's own
    // version; an override in a derived class takes part from the next CreateWnd.
    CreateWnd();
    connect(this, &QListWidget::itemSelectionChanged, this, [this] { m_selectionTouched = true; });
}

void TPickList::SetUseTabStops(bool value)
{
    if (value == m_useTabStops)
        return;
    m_useTabStops = value;
    viewport()->update();
}

void TPickList::SetSelectedStyle(TSelectedStyle value)
{
    if (value == m_selectedStyle)
        return;
    m_selectedStyle = value;
    // Owner drawing or not is a style of the window: it is made again.
    CreateWnd();
    // The standard style takes 0, each item's own height; m_itemHeight is kept for the return to
    // another style.
    m_painter->SetItemHeight(value == TSelectedStyle::psStandard ? 0 : m_itemHeight);
    doItemsLayout();
    viewport()->update();
}

void TPickList::SetTabStops(std::string_view value)
{
    m_tabStopList.Assign(value);
    if (!value.empty())
        viewport()->update();
}

void TPickList::SetItemHeight(int height)
{
    m_itemHeight = height;
    if (m_selectedStyle != TSelectedStyle::psStandard)
        m_painter->SetItemHeight(height);
    doItemsLayout();
}

void TPickList::SetOnDragOver(DragOverEvent handler)
{
    m_onDragOver = std::move(handler);
    setAcceptDrops(bool(m_onDragOver));
    setDragDropMode(m_onDragOver ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop);
}

win::DWORD TPickList::CreateParams() const
{
    win::DWORD style = m_selectedStyle == TSelectedStyle::psStandard ? 0 : win::LBS_OWNERDRAWFIXED;
    if (m_useTabStops)
        style |= win::LBS_USETABSTOPS;
    return style;
}

void TPickList::DrawItem(QPainter& canvas, int index, QRect rect, QStyle::State state)
{
    switch (m_selectedStyle) {
    case TSelectedStyle::psCheckbox:
        DrawCheckItem(canvas, index, rect, state);
        break;
    case TSelectedStyle::psBoldText:
        DrawBoldItem(canvas, index, rect, state);
        break;
    case TSelectedStyle::psOwnerDraw:
        if (m_onDrawItem) {
            m_onDrawItem(canvas, index, rect, state);
            break;
        }
        [[fallthrough]];
    case TSelectedStyle::psStandard: {
        const std::string text = item(index)->text().toStdString();
        const auto stops = win::ListBoxTabStops({}, win::AveCharWidth(canvas.fontMetrics()));
        ItemPainter::DrawStandardItem(canvas, rect, text, m_windowStyle & win::LBS_USETABSTOPS, stops);
        break;
    }
    }
}

// The cross, not the highlight, shows the selection here, so the brush and pen that came prepared
// are replaced. With an item height of 16 and the row at (0, 0), the box's stroke runs from (2, 1)
// to (15, 14), the cross joins those same corners, and the text starts at x = 20.
void TPickList::DrawCheckItem(QPainter& canvas, int index, QRect rect, QStyle::State state)
{
    const int h = ItemHeight();
    const int l = rect.left();
    const int t = rect.top();
    const QColor face = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    canvas.setBrush(face);
    canvas.fillRect(rect, face);
    canvas.setPen(ink);
    // Windows' rectangle leaves out its right and bottom edge; Qt's stroke takes in both.
    canvas.drawRect(QRect(l + 2, t + 1, h - 3, h - 3));
    if (state & QStyle::State_Selected) {
        canvas.drawLine(QPoint(l + 2, t + 1), QPoint(l + h - 1, t + h - 2));
        canvas.drawLine(QPoint(l + h - 1, t + 1), QPoint(l + 2, t + h - 2));
    }
    WriteItemText(canvas, index, l + h + 4, t);
}

void TPickList::DrawBoldItem(QPainter& canvas, int index, QRect rect, QStyle::State state)
{
    const QColor face = palette().color(QPalette::Base);
    canvas.setBrush(face);
    canvas.fillRect(rect, face);
    canvas.setPen(palette().color(QPalette::Text));
    QFont font = canvas.font();
    font.setBold(state & QStyle::State_Selected);
    canvas.setFont(font);
    WriteItemText(canvas, index, rect.left() + 2, rect.top());
}

void TPickList::WriteItemText(QPainter& canvas, int index, int x, int y)
{
    // Measured afresh for every item: drawing follows the font and stops of the moment.
    const std::vector<std::int16_t> positions = m_tabStopList.Positions(win::AveCharWidth(canvas.fontMetrics()));
    const std::string text = item(index)->text().left(kMaxItemText).toStdString();
    if (m_useTabStops)
        win::TabbedTextOut(canvas, x, y, text, int(text.size()), int(positions.size()), positions.data(), 0);
    else
        canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), QString::fromStdString(text));
}

void TPickList::Change()
{
    // Stored before the signal, so a handler that reads LastIndex or causes another Click finds
    // this row already reported.
    m_lastIndex = std::int16_t(currentRow());
    emit OnChange(this);
}

void TPickList::Click()
{
    // OnClick comes first: a handler that moves the current row affects whether OnChange follows.
    emit OnClick();
    if (currentRow() != m_lastIndex)
        Change();
}

void TPickList::ToggleRow(int index)
{
    QListWidgetItem* row = item(index);
    if (!row)
        return;
    // NoUpdate moves the current row without touching the selection; otherwise this call could set
    // the mark itself and the next line would invert it back.
    setCurrentItem(row, QItemSelectionModel::NoUpdate);
    row->setSelected(!row->isSelected());
    Click();
}

void TPickList::mousePressEvent(QMouseEvent* event)
{
    // The base class updates the selection and the current row first, so OnClick handlers see the
    // new state. A press outside the items raises OnMouseDown alone.
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        Click();
    emit OnMouseDown(event->button(), event->position().toPoint());
}

void TPickList::mouseMoveEvent(QMouseEvent* event)
{
    // A multiple-selection list box toggles only the row pressed, not those a drag passes over.
    if (selectionMode() == QAbstractItemView::MultiSelection && (event->buttons() & Qt::LeftButton))
        return;
    QListWidget::mouseMoveEvent(event);
}

void TPickList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TPickList::keyPressEvent(QKeyEvent* event)
{
    const int current = currentRow();
    // Cleared first so that changes made earlier by code do not count. Space can change a mark
    // without moving, and an arrow key can move without changing a mark; either one is a click.
    m_selectionTouched = false;
    QListWidget::keyPressEvent(event);
    if (m_selectionTouched || currentRow() != current)
        Click();
}

// A drag from another program has a null source, which the handler must be ready for.
bool TPickList::AnswerDrag(QDropEvent* event)
{
    const bool accepted = m_onDragOver && m_onDragOver(event->source());
    if (accepted)
        event->acceptProposedAction();
    else
        event->ignore();
    return accepted;
}

void TPickList::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void TPickList::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void TPickList::dropEvent(QDropEvent* event)
{
    if (AnswerDrag(event) && m_onDragDrop)
        m_onDragDrop(event->source());
}
