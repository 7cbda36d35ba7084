#pragma once
// A line whose two ends bounce off the screen's edges, trailing its last positions in slowly
// changing colours.
#include "builtins/savers/SaverScene.h"

#include <QLineF>
#include <QRandomGenerator>

#include <deque>

namespace savers {

class BouncingLinesScene : public SaverScene {
public:
    BouncingLinesScene(int lines, int speed);
    void Advance(QSize size) override;
    void Paint(QPainter& painter, QSize size) override;

private:
    struct End {
        QPointF place, velocity;
    };
    void Move(End& end, QSize size);

    End m_ends[2];
    bool m_placed = false;
    std::size_t m_trail;
    std::deque<QLineF> m_lines;
    int m_hue = 0;
    double m_speed;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

} // namespace savers
