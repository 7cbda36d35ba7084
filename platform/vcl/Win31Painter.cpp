/*
 * Builds each shape from solid fillRect calls on whole pixels, so the pen and brush set on the
 * caller's painter play no part, though its clip and transformation still do. Later fills cover
 * earlier ones, and callers rely on this when they fill a face first and put its edges and sign on
 * top. The object holds only a reference to the painter, so it is made for one drawing and must
 * not outlive it.
 */
#include "platform/vcl/Win31Painter.h"

#include <QPainter>

#include <array>

namespace vcl {

namespace {

// The radio button's pixels: 'X' outline, 'o' field, '#' field or dot, '.' left as it is.
constexpr std::array<const char*, 12> kRadioRows{{
    "....XXXX....",
    "..XXooooXX..",
    ".XooooooooX.",
    ".XooooooooX.",
    "Xoooo##ooooX",
    "Xooo####oooX",
    "Xooo####oooX",
    "Xoooo##ooooX",
    ".XooooooooX.",
    ".XooooooooX.",
    "..XXooooXX..",
    "....XXXX....",
}};

} // namespace

void Win31Painter::Outline(QRect rect, const QColor& color, bool cutCorners) const
{
    const int cut = cutCorners ? 1 : 0;
    m_painter.fillRect(QRect(rect.left() + cut, rect.top(), rect.width() - 2 * cut, 1), color);
    m_painter.fillRect(QRect(rect.left() + cut, rect.bottom(), rect.width() - 2 * cut, 1), color);
    m_painter.fillRect(QRect(rect.left(), rect.top() + cut, 1, rect.height() - 2 * cut), color);
    m_painter.fillRect(QRect(rect.right(), rect.top() + cut, 1, rect.height() - 2 * cut), color);
}

void Win31Painter::Raised(QRect rect, int width, const QColor& light, const QColor& shadow) const
{
    for (int i = 0; i < width; ++i) {
        const QRect r = rect.adjusted(i, i, -i, -i);
        // The shadow lines run the full length and the light ones stop a pixel short, so the
        // bottom-left and top-right corners belong to the shadow.
        m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), shadow);
        m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), shadow);
        m_painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), light);
        m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), light);
    }
}

void Win31Painter::Sunken(QRect rect, const QColor& shadow) const
{
    // The bottom and right edges are left alone, so the caller must have filled the face before.
    m_painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), shadow);
    m_painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), shadow);
}

void Win31Painter::Dotted(QRect rect, const QColor& color) const
{
    // A pixel of the outline is drawn when its distance from the top-left corner is even.
    const auto dot = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0)
            m_painter.fillRect(QRect(x, y, 1, 1), color);
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    // The first and last rows are already done, so the sides leave them out.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
}

void Win31Painter::DottedLine(QPoint from, QPoint to, const QColor& color) const
{
    // Both end points belong to the line. From a point to itself it is one pixel, drawn only when
    // its coordinates add up to an even number.
    const QRect line = QRect(from, to).normalized();
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            if ((x + y) % 2 == 0)
                m_painter.fillRect(QRect(x, y, 1, 1), color);
}

void Win31Painter::ExpandBox(QPoint centre, bool open, const QColor& frame, const QColor& field,
                             const QColor& sign) const
{
    // An odd size gives the box a true middle pixel, four from each edge. Its field covers
    // whatever lies below, so connecting lines must be drawn before it.
    const QRect box(centre - QPoint(4, 4), QSize(9, 9));
    m_painter.fillRect(box, field);
    Outline(box, frame);
    // The sign reaches two pixels from the centre and the outline stands at four, which leaves one
    // pixel of field between them.
    m_painter.fillRect(QRect(centre.x() - 2, centre.y(), 5, 1), sign);
    if (!open)
        m_painter.fillRect(QRect(centre.x(), centre.y() - 2, 1, 5), sign);
}

void Win31Painter::Cross(QRect square, const QColor& color) const
{
    // A rectangle that is not square gets a cross of its shorter side, placed at the top-left
    // corner.
    const int size = std::min(square.width(), square.height());
    for (int i = 0; i < size; ++i) {
        m_painter.fillRect(QRect(square.left() + i, square.top() + i, 1, 1), color);
        m_painter.fillRect(QRect(square.left() + size - 1 - i, square.top() + i, 1, 1), color);
    }
}

void Win31Painter::RadioButton(QPoint topLeft, const QColor& outline, const QColor& field, const QColor& dot,
                               bool checked) const
{
    for (int y = 0; y < int(kRadioRows.size()); ++y) {
        // The row ends at its terminating zero, so each pattern row sets its own width.
        for (int x = 0; kRadioRows[y][x] != '\0'; ++x) {
            const char cell = kRadioRows[y][x];
            if (cell == '.')
                continue;
            // The dot's cells are painted in the field colour when unchecked, so redrawing the
            // button also wipes out an earlier dot.
            const QColor& color = cell == 'X' ? outline : (cell == '#' && checked) ? dot : field;
            m_painter.fillRect(QRect(topLeft.x() + x, topLeft.y() + y, 1, 1), color);
        }
    }
}

void Win31Painter::Arrow(QRect rect, ArrowDirection direction, const QColor& color) const
{
    constexpr int kRows = 4;
    const QPoint centre = rect.center();
    for (int row = 0; row < kRows; ++row) {
        // Row 0 is the base with 3 pixels either side of the middle, 7 in all, and row 3 is the
        // tip with 1. Opposite directions run through the same four rows or columns, from one
        // before the centre to two after it, so a pair of arrows lines up.
        const int half = kRows - 1 - row;
        switch (direction) {
        case ArrowDirection::Down:
            m_painter.fillRect(QRect(centre.x() - half, centre.y() - 1 + row, 2 * half + 1, 1), color);
            break;
        case ArrowDirection::Up:
            m_painter.fillRect(QRect(centre.x() - half, centre.y() + 2 - row, 2 * half + 1, 1), color);
            break;
        case ArrowDirection::Right:
            m_painter.fillRect(QRect(centre.x() - 1 + row, centre.y() - half, 1, 2 * half + 1), color);
            break;
        case ArrowDirection::Left:
            m_painter.fillRect(QRect(centre.x() + 2 - row, centre.y() - half, 1, 2 * half + 1), color);
            break;
        }
    }
}

} // namespace vcl
