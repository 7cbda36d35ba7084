/*
 * Keeps a fixed number of stars and lowers their depth on each Advance; one that passes kNear is
 * replaced in place by a new star at kFar. Paint divides x and y by the depth, which drives the
 * stars outwards.
 */
#include "builtins/savers/StarFieldScene.h"

namespace savers {

namespace {
constexpr double kFar = 1.0;
// Must stay above zero, because Paint divides by z.
constexpr double kNear = 0.02;
}

StarFieldScene::StarFieldScene(int stars, int speed) : m_step(0.002 * speed)
{
    // The first stars get random depths, so they do not all arrive as one wave.
    for (int i = 0; i < stars; ++i)
        m_stars.push_back(NewStar(true));
}

StarFieldScene::Star StarFieldScene::NewStar(bool anywhere)
{
    return {m_random.bounded(2.0) - 1.0, m_random.bounded(2.0) - 1.0,
            anywhere ? kNear + m_random.bounded(kFar - kNear) : kFar};
}

void StarFieldScene::Advance(QSize)
{
    for (Star& star : m_stars) {
        star.z -= m_step;
        if (star.z < kNear)
            star = NewStar(false);
    }
}

void StarFieldScene::Paint(QPainter& painter, QSize size)
{
    painter.fillRect(QRect(QPoint(), size), Qt::black);
    const double halfWidth = size.width() / 2.0;
    const double halfHeight = size.height() / 2.0;
    for (const Star& star : m_stars) {
        // At width 800, a star with x 0.5 is drawn at 600 for z 1 and at 800, the right edge, for
        // z 0.5.
        const double x = halfWidth + star.x / star.z * halfWidth;
        const double y = halfHeight + star.y / star.z * halfHeight;
        const int brightness = int(255 * (1.0 - star.z / kFar));
        const double radius = 0.5 + 2.0 * (1.0 - star.z / kFar);
        painter.setBrush(QColor(brightness, brightness, brightness));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(x, y), radius, radius);
    }
}

} // namespace savers
