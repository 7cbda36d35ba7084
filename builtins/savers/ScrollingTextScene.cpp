/*
 * Shifts one line of text left by 2 * speed pixels a step and begins a new pass once it has left
 * the window. The starting m_x of -1 with a width of 0 sends the first Advance into the restart
 * branch, which measures the text.
 */
#include "builtins/savers/ScrollingTextScene.h"

#include <QFontMetrics>

namespace savers {

namespace {
QFont TextFont(QSize size)
{
    QFont font;
    font.setPixelSize(qMax(16, size.height() / 8));
    return font;
}
}

ScrollingTextScene::ScrollingTextScene(QString text, int speed) : m_text(std::move(text)), m_speed(speed) {}

void ScrollingTextScene::Advance(QSize size)
{
    m_x -= 2 * m_speed;
    if (m_x < -m_textWidth) {
        const QFontMetrics metrics(TextFont(size));
        m_textWidth = metrics.horizontalAdvance(m_text);
        m_x = size.width();
        // drawText takes the baseline, hence the added ascent; qMax keeps the random range
        // positive when the text is taller than the window.
        m_y = metrics.ascent() + int(m_random.bounded(qMax(1, size.height() - metrics.height())));
    }
}

void ScrollingTextScene::Paint(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(), size), Qt::black);
    painter.setFont(TextFont(size));
    painter.setPen(Qt::yellow);
    painter.drawText(QPointF(m_x, m_y), m_text);
}

} // namespace savers
