#pragma once
// The clock panel: black, sunken inner and outer bevels inside a single border, centred text.
// The text is kept in a fixed buffer and repainted only when it changes, so the timer's update
// allocates nothing.
#include "platform/types/WinTypes.h"

#include <QWidget>

class TClockPanel : public QWidget {
    Q_OBJECT
public:
    explicit TClockPanel(QWidget* parent);

    // Copies the text (at most 15 characters); repaints only when it differs.
    void SetText(const char* text);
    const char* Text() const { return m_text; }
    void SetTextColor(win::COLORREF color);
    win::COLORREF TextColor() const { return m_color; }
    // A passing note below the panel's hint, and for screen readers; empty removes it.
    void SetNote(const QString& note);

signals:
    void MouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    char m_text[16] = {};
    win::COLORREF m_color = 0x0000FF00;
};
