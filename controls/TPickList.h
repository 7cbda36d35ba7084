#pragma once
// A list box that draws its items itself. In its main style each item has a check box crossed
// while the item is selected, so the multiple selection is a set of check marks. Item text may
// hold tabs, laid out at stops given in average character widths. OnChange follows OnClick when
// the click left another item current than at the last OnChange.
#include "controls/TabStopList.h"
#include "platform/types/WinTypes.h"

#include <QListWidget>
#include <QStyle>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ItemPainter;

enum class TSelectedStyle : std::uint8_t { psStandard, psCheckbox, psBoldText, psOwnerDraw };

class TPickList : public QListWidget {
    Q_OBJECT
public:
    using DrawItemEvent = std::function<void(QPainter& canvas, int index, QRect rect, QStyle::State state)>;
    using DragOverEvent = std::function<bool(QObject* source)>;
    using DragDropEvent = std::function<void(QObject* source)>;

    explicit TPickList(QWidget* parent);

    bool UseTabStops() const { return m_useTabStops; }
    void SetUseTabStops(bool value);
    TSelectedStyle SelectedStyle() const { return m_selectedStyle; }
    void SetSelectedStyle(TSelectedStyle value);
    std::string TabStops() const { return m_tabStopList.Text(); }
    // Raises vcl::Exception for a stop that is no whole number (see TabStopList).
    void SetTabStops(std::string_view value);
    const TabStopList& TabStopEntries() const { return m_tabStopList; }
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    std::int16_t LastIndex() const { return m_lastIndex; }
    // The list-box style bits of the window as it was last created.
    win::DWORD WindowStyle() const { return m_windowStyle; }

    void SetOnDrawItem(DrawItemEvent handler) { m_onDrawItem = std::move(handler); }
    // Drops are taken while a drag-over handler is set and accepts the drag's source.
    void SetOnDragOver(DragOverEvent handler);
    void SetOnDragDrop(DragDropEvent handler) { m_onDragDrop = std::move(handler); }

    void DrawCheckItem(QPainter& canvas, int index, QRect rect, QStyle::State state);
    void DrawBoldItem(QPainter& canvas, int index, QRect rect, QStyle::State state);
    // Inverts the row's mark and makes it current, as Space on it does.
    void ToggleRow(int index);

signals:
    void OnClick();
    void OnChange(TPickList* sender);
    void OnDblClick();
    // After the list's own handling of the press.
    void OnMouseDown(Qt::MouseButton button, QPoint point);

protected:
    virtual win::DWORD CreateParams() const;
    virtual void DrawItem(QPainter& canvas, int index, QRect rect, QStyle::State state);
    virtual void Change();
    // The list's notice that the user changed the selection: OnClick, then Change when due.
    virtual void Click();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateWnd() { m_windowStyle = CreateParams(); }
    // The text drawn at (x, y) with the tab stops when they are on.
    void WriteItemText(QPainter& canvas, int index, int x, int y);
    bool AnswerDrag(QDropEvent* event);

    ItemPainter* m_painter;
    int m_itemHeight = 16;
    bool m_useTabStops = true;
    TSelectedStyle m_selectedStyle = TSelectedStyle::psCheckbox;
    std::int16_t m_lastIndex = -1;
    TabStopList m_tabStopList;
    win::DWORD m_windowStyle = 0;
    // Set while the user's input changed the selection.
    bool m_selectionTouched = false;
    DrawItemEvent m_onDrawItem;
    DragOverEvent m_onDragOver;
    DragDropEvent m_onDragDrop;
};
