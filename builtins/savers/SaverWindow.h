#pragma once
// A saver over one monitor: a frameless window as large as the monitor, on top of the others,
// without a pointer. A key, a button or pointer motion of more than a few pixels ends the
// application.
#include "builtins/savers/SaverScene.h"

#include <QBasicTimer>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

class QScreen;

namespace savers {

class SaverWindow : public QWidget {
public:
    SaverWindow(std::unique_ptr<SaverScene> scene, QScreen* screen);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The animation's steps; keys, buttons and pointer motion, the input that ends the saver.
    bool event(QEvent* event) override;

private:
    std::unique_ptr<SaverScene> m_scene;
    QBasicTimer m_animation;
    // Where the pointer was first seen, in global coordinates.
    std::optional<QPoint> m_pointerStart;
};

} // namespace savers
