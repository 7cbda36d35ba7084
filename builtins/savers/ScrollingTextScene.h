#pragma once
// A line of text moving from the right edge to the left at a height that changes each pass.
#include "builtins/savers/SaverScene.h"

#include <QRandomGenerator>
#include <QString>

namespace savers {

class ScrollingTextScene : public SaverScene {
public:
    ScrollingTextScene(QString text, int speed);
    void Advance(QSize size) override;
    void Paint(QPainter& painter, QSize size) override;

private:
    QString m_text;
    int m_speed;
    double m_x = -1;
    int m_y = 0;
    int m_textWidth = 0;
    QRandomGenerator m_random{QRandomGenerator::securelySeeded()};
};

} // namespace savers
