/*
 * Draws and runs a notebook whose tabs stand in several rows above a stack of pages. Mouse, arrow
 * keys and window shortcuts all end in SetPageIndex, which switches the stack, lays it out again
 * and emits PageChanged. The tab positions are not stored: TabRect works them out from the current
 * index, and both painting and hit testing use it, so what is drawn and what is clicked agree. The
 * row with the selected tab is always the one next to the page.
 */
#include "config/TabbedNotebook.h"

#include "config/TabbedNotebookAccessible.h"
#include "platform/vcl/AccessibleFactory.h"
#include "platform/vcl/FormFramePainter.h"
#include "platform/types/WinTypes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>

namespace {

// The page's own frame: a light line left and top, a dark one right and bottom.
constexpr int kFrame = 2;
// How far the selected tab stands out from its row.
constexpr int kLift = 2;

} // namespace

// At least one tab per row is enforced because the number is used as a divisor. Tab focus only
// means a mouse click on a tab does not take the keyboard focus.
TabbedNotebook::TabbedNotebook(QWidget* parent, int tabsPerRow)
    : QWidget(parent), m_tabsPerRow(std::max(1, tabsPerRow)), m_pages(new QStackedWidget(this))
{
    setFocusPolicy(Qt::TabFocus);
    QAccessible::installFactory(&vcl::CreateAccessible<TabbedNotebookAccessible, TabbedNotebook>);
    // Adding Count() keeps the sum from going negative: one step back from page 0 of 5 gives (0 -
    // 1 + 5) % 5 = 4.
    auto turn = [this](int step) {
        if (Count() > 0)
            SetPageIndex((m_current + step + Count()) % Count());
    };
    // The keys of a property sheet; Shift+Tab arrives as Backtab, under either name.
    const std::pair<QList<QKeySequence>, int> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1}};
    for (const auto& [sequences, step] : keys) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(sequences);
        // The keys work while the focus is anywhere in the window, not just on the tabs.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [turn, by = step] { turn(by); });
    }
}

// The returned page belongs to the stack. The first page added becomes current without PageChanged
// being emitted. The layout is redone because a tab may open a new row: with three per row, the
// fourth moves the page area down.
QWidget* TabbedNotebook::AddPage(const QString& caption)
{
    auto* page = new QWidget(m_pages);
    m_captions.push_back(caption);
    m_pages->addWidget(page);
    if (m_current < 0)
        m_current = 0;
    m_pages->setCurrentIndex(m_current);
    m_pages->setAccessibleName(m_captions[std::size_t(m_current)]);
    resizeEvent(nullptr);
    update();
    return page;
}

QWidget* TabbedNotebook::Page(int index) const { return m_pages->widget(index); }

// An index out of range, or the current one, changes nothing and emits nothing. PageChanged comes
// last, so its receivers see the new index, page and layout.
void TabbedNotebook::SetPageIndex(int index)
{
    if (index < 0 || index >= Count() || index == m_current)
        return;
    m_current = index;
    m_pages->setCurrentIndex(index);
    // The pane is read by the caption of the page it shows.
    m_pages->setAccessibleName(m_captions[std::size_t(index)]);
    // The rows move, so the page's top edge may have as well.
    resizeEvent(nullptr);
    update();
    // The widget keeps the focus while the tab changes, so a screen reader has to be told which
    // child tab now has it.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
    emit PageChanged(index);
}

// Rounds up: 5 tabs at 3 per row give (5 + 2) / 3 = 2. An empty notebook still counts one row.
int TabbedNotebook::Rows() const { return std::max(1, (Count() + m_tabsPerRow - 1) / m_tabsPerRow); }

// Gives a row's place from the top. With two rows and tab 4 of a three-per-row notebook selected,
// row 0 gives (0 - 1 - 1 + 4) % 2 = 0 and row 1 gives 3 % 2 = 1, the bottom. Adding 2 * Rows()
// keeps the value positive before the remainder is taken.
int TabbedNotebook::RowLine(int row) const
{
    const int selectedRow = m_current < 0 ? 0 : m_current / m_tabsPerRow;
    // The rows turn round so that the selected one is last; their order otherwise holds.
    return (row - selectedRow - 1 + 2 * Rows()) % Rows();
}

// A short last row is stretched to the full width. At width 294 the usable 290 splits into edges
// 2, 98, 195 and 292 for three tabs, and 2, 147 and 292 for two. Neighbours share an edge from the
// same formula, so rounding leaves no gap. The selected tab grows by kLift at the left, top and
// right, and by one pixel downwards.
QRect TabbedNotebook::TabRect(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const int row = index / m_tabsPerRow;
    const int inRow = std::min(m_tabsPerRow, Count() - row * m_tabsPerRow);
    const int column = index % m_tabsPerRow;
    const int usable = width() - kLift * 2;
    const int left = kLift + usable * column / inRow;
    const int right = kLift + usable * (column + 1) / inRow;
    QRect rect(left, RowLine(row) * kTabHeight + kLift, right - left, kTabHeight - kLift);
    if (index == m_current)
        rect.adjust(-kLift, -kLift, kLift, 1);
    return rect;
}

void TabbedNotebook::resizeEvent(QResizeEvent* event)
{
    (void)event;
    // The event is not read, so other methods may pass null to redo the layout.
    m_pages->setGeometry(kFrame, HeaderHeight() + kFrame, width() - 2 * kFrame, height() - HeaderHeight() - 2 * kFrame);
}

void TabbedNotebook::mousePressEvent(QMouseEvent* event)
{
    // The selected tab overlaps its neighbours by kLift, and there the lower index wins. The loop
    // has to stop after SetPageIndex, which moves the rectangles.
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(event->position().toPoint())) {
            SetPageIndex(i);
            return;
        }
    QWidget::mousePressEvent(event);
}

// Left and Right go round at the ends as the shortcuts do; other keys go on to the base class.
void TabbedNotebook::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (step == 0 || Count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetPageIndex((m_current + step + Count()) % Count());
}

void TabbedNotebook::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QColor face = vcl::SystemColor(win::COLOR_BTNFACE);
    const QColor light = vcl::SystemColor(win::COLOR_BTNHIGHLIGHT);
    const QColor dark = vcl::SystemColor(win::COLOR_BTNSHADOW);
    const QColor text = vcl::SystemColor(win::COLOR_BTNTEXT);
    painter.fillRect(rect(), face);

    const QRect page(0, HeaderHeight(), width(), height() - HeaderHeight());
    painter.setPen(light);
    painter.drawLine(page.topLeft(), page.topRight());
    painter.drawLine(page.topLeft(), page.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(page.bottomLeft(), page.bottomRight());
    painter.drawLine(page.topRight(), page.bottomRight());

    // Back rows first, so the selected tab is drawn over the page's top line.
    std::vector<int> order;
    for (int i = 0; i < Count(); ++i)
        if (i != m_current)
            order.push_back(i);
    if (m_current >= 0)
        order.push_back(m_current);
    // Each tab is filled before its edges are drawn, so the selected one, last in order, covers
    // the neighbours it overlaps. The lines stop two pixels short of the top corners and a single
    // point joins them, which rounds the corner.
    for (int i : order) {
        const QRect tab = TabRect(i);
        painter.fillRect(tab, face);
        painter.setPen(light);
        painter.drawLine(tab.left(), tab.bottom(), tab.left(), tab.top() + 2);
        painter.drawLine(tab.left() + 2, tab.top(), tab.right() - 2, tab.top());
        painter.drawPoint(tab.left() + 1, tab.top() + 1);
        painter.setPen(dark);
        painter.drawLine(tab.right(), tab.top() + 2, tab.right(), tab.bottom());
        painter.drawPoint(tab.right() - 1, tab.top() + 1);
        painter.setPen(text);
        painter.drawText(tab, Qt::AlignCenter, m_captions[std::size_t(i)]);
        // The dotted frame fits the caption, widened by two pixels on each side, and shows only
        // while the notebook itself has the focus.
        if (i == m_current && hasFocus()) {
            const QRect label = painter.boundingRect(tab, Qt::AlignCenter, m_captions[std::size_t(i)]).adjusted(-2, 0, 2, 0);
            painter.setPen(QPen(text, 1, Qt::DotLine));
            painter.drawRect(label);
        }
    }
}
