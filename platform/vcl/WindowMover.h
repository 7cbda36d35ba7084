#pragma once
// Moves a top-level window by itself, without help from a window manager: by dragging its
// caption, or from the keyboard after SC_MOVE (arrow keys move, Enter keeps, Esc goes back);
// after SC_SIZE the arrow keys size it the same way.
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace vcl {

class WindowMover : public QObject {
public:
    // Pixels one arrow key moves the window.
    static constexpr int kKeyboardStep = 8;

    explicit WindowMover(QWidget* window);

    void BeginDrag(QPoint globalPos);
    void DragTo(QPoint globalPos);
    void EndDrag();
    bool Dragging() const { return m_dragging; }

    // Takes the keyboard and the mouse until the move is kept or cancelled.
    void BeginKeyboardMove();
    // The first arrow key of each direction picks the edge it points to, as on Windows; the
    // next ones move that edge.
    void BeginKeyboardSize();
    bool KeyboardMoving() const { return m_keyboardMoving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndKeyboardMove(bool keep);
    void SizeBy(QPoint step);

    QWidget* m_window;
    QPoint m_origin;
    QPoint m_pressPos;
    bool m_dragging = false;
    bool m_keyboardMoving = false;
    bool m_sizing = false;
    Qt::Edges m_sizeEdges;
    QRect m_originGeometry;
};

} // namespace vcl
