/*
 * Reports itself as not animated, so Advance stays empty and one black fill is the whole picture.
 */
#pragma once
// A black screen.
#include "builtins/savers/SaverScene.h"

namespace savers {

class BlankScene : public SaverScene {
public:
    bool Animated() const override { return false; }
    void Advance(QSize) override {}
    void Paint(QPainter& painter, QSize size) override { painter.fillRect(QRect(QPoint(), size), Qt::black); }
};

} // namespace savers
