#pragma once
// Stars flying out from the centre of the screen, growing brighter as they come near.
#include "builtins/savers/SaverScene.h"

#include <QRandomGenerator>

#include <vector>

namespace savers {

class StarFieldScene : public SaverScene {
public:
    StarFieldScene(int stars, int speed);
    void Advance(QSize size) override;
    void Paint(QPainter& painter, QSize size) override;

private:
    struct Star {
        double x, y, z; // x and y in -1..1 at depth 1; z from kFar to near 0
    };
    Star NewStar(bool anywhere);

    std::vector<Star> m_stars;
    double m_step;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

} // namespace savers
