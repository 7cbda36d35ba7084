#pragma once
// The owner drawing of the two list controls: before an item is drawn the painter holds the
// list's font, its colour as the brush (the highlight for a selected item) and its font colour
// as the pen; after it, the focus rectangle goes over the focused item. With an item height,
// every item is that high.
#include <QStyledItemDelegate>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class QListWidget;

class ItemPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Draw = std::function<void(QPainter& canvas, int index, QRect rect, QStyle::State state)>;

    ItemPainter(QListWidget* list, Draw draw);

    // 0 leaves each item its own height.
    void SetItemHeight(int height) { m_itemHeight = height; }
    int ItemHeight() const { return m_itemHeight; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The system's own item: the prepared brush filled, the text 2 pixels from the left, its
    // tabs at these pixel stops (expanded at all only when useTabs).
    static void DrawStandardItem(QPainter& canvas, QRect rect, std::string_view text, bool useTabs,
                                 std::span<const std::int16_t> stops);

private:
    QListWidget* m_list;
    Draw m_draw;
    int m_itemHeight = 0;
};
