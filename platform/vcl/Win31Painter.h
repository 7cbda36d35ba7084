#pragma once
// Pixel-exact drawing of the Windows 3.1 control parts: outlines, bevels, check marks, radio
// buttons and arrows, never anti-aliased, each colour given by the caller.
#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;

namespace vcl {

enum class ArrowDirection { Up, Down, Left, Right };

class Win31Painter {
public:
    explicit Win31Painter(QPainter& painter) : m_painter(painter) {}

    // The outline of controls: WIN.INI WindowFrame, which SystemLook puts in the Shadow role.
    static QColor FrameColor(const QPalette& palette) { return palette.color(QPalette::Shadow); }

    // A one-pixel line along the inside of the rectangle; `cutCorners` leaves its four corner
    // pixels out, as a push button's outline does.
    void Outline(QRect rect, const QColor& color, bool cutCorners = false) const;
    // A raised edge of `width` pixels: light along the top and left, shadow along the bottom and
    // right, each inner line one pixel shorter.
    void Raised(QRect rect, int width, const QColor& light, const QColor& shadow) const;
    // A pushed-in face: one line of shadow along the top and the left.
    void Sunken(QRect rect, const QColor& shadow) const;
    // Every other pixel of the rectangle's outline, starting at its top-left corner.
    void Dotted(QRect rect, const QColor& color) const;
    // The X of a check box: both diagonals of a square, one pixel wide.
    void Cross(QRect square, const QColor& color) const;
    // The round 12x12 radio button at `topLeft`: outline, field, and the dot when checked.
    void RadioButton(QPoint topLeft, const QColor& outline, const QColor& field, const QColor& dot,
                     bool checked) const;
    // A dotted horizontal or vertical line from `from` to `to`; the dots keep to the pixels whose
    // coordinates add up to an even number, so lines drawn piece by piece meet in step.
    void DottedLine(QPoint from, QPoint to, const QColor& color) const;
    // An outline's 9x9 expand box centred on `centre`: a plus when closed, a minus when open.
    void ExpandBox(QPoint centre, bool open, const QColor& frame, const QColor& field, const QColor& sign) const;
    // A solid triangle of rows 7, 5, 3 and 1 pixels wide centred in `rect`, pointing `direction`.
    void Arrow(QRect rect, ArrowDirection direction, const QColor& color) const;

private:
    QPainter& m_painter;
};

} // namespace vcl
