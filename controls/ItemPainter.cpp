/*
 * Paints the rows of a list through a callback, so each list control decides how its own rows
 * look. The paint method readies the painter from the list's font and palette, hands it to the
 * callback and then puts the focus frame on top. DrawStandardItem is a ready-made body for such a
 * callback and relies on the brush and pen that paint has set.
 */
#include "controls/ItemPainter.h"

#include "platform/win/TabbedText.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>

ItemPainter::ItemPainter(QListWidget* list, Draw draw) : QStyledItemDelegate(list), m_list(list), m_draw(std::move(draw))
{
}

void ItemPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPalette& colours = m_list->palette();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(m_list->font());
    painter->setBrush(colours.color(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    m_draw(*painter, index.row(), option.rect, option.state);
    // The callback may leave another pen, brush or font behind; restoring here keeps them from the
    // focus frame and the next row.
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(m_list);
        focus.rect = option.rect;
        focus.backgroundColor = colours.color(QPalette::Base);
        m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
    }
}

QSize ItemPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return m_itemHeight > 0 ? QSize(option.rect.width(), m_itemHeight) : QStyledItemDelegate::sizeHint(option, index);
}

void ItemPainter::DrawStandardItem(QPainter& canvas, QRect rect, std::string_view text, bool useTabs,
                                   std::span<const std::int16_t> stops)
{
    canvas.fillRect(rect, canvas.brush());
    if (useTabs) {
        win::TabbedTextOut(canvas, rect.left() + 2, rect.top(), text, int(text.size()), int(stops.size()), stops.data(), 0);
        return;
    }
    // drawText places the baseline, so the ascent is added to make the text start at the top of
    // the rectangle.
    canvas.drawText(QPoint(rect.left() + 2, rect.top() + canvas.fontMetrics().ascent()),
                    QString::fromUtf8(text.data(), qsizetype(text.size())));
}
