#pragma once
// A tabbed notebook with its tabs in rows of a fixed number, as the class library's notebook
// draws them when they do not fit in one row: each row shares the width, and the row holding
// the selected tab comes next to the page. Ctrl+Tab and Ctrl+PgDn turn to the next page,
// Ctrl+Shift+Tab and Ctrl+PgUp to the one before.
#include <QWidget>

#include <vector>

class QStackedWidget;

class TabbedNotebook : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 20;

    TabbedNotebook(QWidget* parent, int tabsPerRow);

    // A new page at the end, under this caption.
    QWidget* AddPage(const QString& caption);
    int Count() const { return int(m_captions.size()); }
    QString TabText(int index) const { return m_captions[std::size_t(index)]; }
    QWidget* Page(int index) const;
    int PageIndex() const { return m_current; }
    // Announces the page when it changes; an index out of range is ignored.
    void SetPageIndex(int index);
    // Where a tab is drawn now, in the notebook's coordinates.
    QRect TabRect(int index) const;

signals:
    void PageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Rows() const;
    int HeaderHeight() const { return Rows() * kTabHeight; }
    // The row's place from the top: the selected tab's row is the lowest.
    int RowLine(int row) const;

    int m_tabsPerRow;
    int m_current = -1;
    std::vector<QString> m_captions;
    QStackedWidget* m_pages;
};
