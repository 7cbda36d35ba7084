/*
 * Each Advance moves two end points and queues the line between them, oldest at the front; Paint
 * only reads that queue. The ends are placed on the first Advance, when the window's size is
 * known, so a Paint before it shows plain black.
 */
#include "builtins/savers/BouncingLinesScene.h"

namespace savers {

BouncingLinesScene::BouncingLinesScene(int lines, int speed) : m_trail(std::size_t(lines)), m_speed(speed)
{
}

void BouncingLinesScene::Move(End& end, QSize size)
{
    end.place += end.velocity;
    if (end.place.x() < 0 || end.place.x() > size.width())
        end.velocity.setX(-end.velocity.x());
    if (end.place.y() < 0 || end.place.y() > size.height())
        end.velocity.setY(-end.velocity.y());
    // An overshooting end is put back on the edge: at width 800, x 805 with velocity 7 becomes 800
    // with -7, then 793.
    end.place.setX(qBound(0.0, end.place.x(), double(size.width())));
    end.place.setY(qBound(0.0, end.place.y(), double(size.height())));
}

void BouncingLinesScene::Advance(QSize size)
{
    if (!m_placed) {
        for (End& end : m_ends)
            end = {QPointF(m_random.bounded(size.width()), m_random.bounded(size.height())),
                   QPointF(m_speed * (0.5 + m_random.bounded(1.0)), m_speed * (0.5 + m_random.bounded(1.0)))};
        m_ends[1].velocity.setX(-m_ends[1].velocity.x());
        m_placed = true;
    }
    for (End& end : m_ends)
        Move(end, size);
    m_lines.emplace_back(m_ends[0].place, m_ends[1].place);
    while (m_lines.size() > m_trail)
        m_lines.pop_front();
    m_hue = (m_hue + 1) % 360;
}

void BouncingLinesScene::Paint(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(), size), Qt::black);
    int hue = m_hue;
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        painter.setPen(QPen(QColor::fromHsv(hue, 255, 255), 2));
        painter.drawLine(*line);
        // Adding 359 steps back one hue without going negative. As m_hue gains one per queued
        // line, a line keeps its colour while it ages.
        hue = (hue + 359) % 360;
    }
}

} // namespace savers
