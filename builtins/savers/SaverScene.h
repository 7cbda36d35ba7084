#pragma once
// What one saver draws: it moves on at each animation step and paints the whole window.
#include <QPainter>
#include <QSize>

namespace savers {

class SaverScene {
public:
    virtual ~SaverScene() = default;
    // False for a still picture, which needs no animation timer.
    virtual bool Animated() const { return true; }
    virtual void Advance(QSize size) = 0;
    virtual void Paint(QPainter& painter, QSize size) = 0;
};

} // namespace savers
