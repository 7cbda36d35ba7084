#include "platform/vcl/MessageIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace vcl {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// A speech balloon: an ellipse with a tail down to the lower left, and an "i" in it.
void PaintInformation(QPainter& painter)
{
    QPainterPath balloon;
    balloon.addEllipse(QRectF(1.5, 1.5, 28, 23));
    QPainterPath tail;
    tail.moveTo(7, 20);
    tail.lineTo(4.5, 30.5);
    tail.lineTo(15, 23);
    tail.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(balloon.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawRect(14, 5, 4, 3);
    painter.drawRect(14, 10, 4, 10);
    painter.drawRect(12, 10, 2, 2);
    painter.drawRect(12, 19, 8, 2);
}

// A yellow triangle standing on its base, with a black "!" in it.
void PaintWarning(QPainter& painter)
{
    const QPolygon sign({QPoint(16, 1), QPoint(31, 29), QPoint(1, 29)});
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kYellow);
    painter.drawPolygon(sign);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(14, 9, 4, 12);
    painter.drawRect(14, 23, 4, 3);
}

// An octagon filling the square of side `size` at `corner`, row by row so that its sides are
// straight lines of pixels: its corners are cut by the width of a regular octagon's.
void FillOctagon(QPainter& painter, QPoint corner, int size, const QColor& colour)
{
    const int cut = (size * 293 + 500) / 1000;
    for (int row = 0; row < size; ++row) {
        const int inset = std::max(0, cut - std::min(row, size - 1 - row));
        painter.fillRect(corner.x() + inset, corner.y() + row, size - 2 * inset, 1, colour);
    }
}

// A red stop sign: an octagon in a white border outlined in black, with "STOP" across it in
// white, from a 7-pixel-high bitmap face.
void PaintError(QPainter& painter)
{
    FillOctagon(painter, QPoint(1, 1), 30, Qt::black);
    FillOctagon(painter, QPoint(2, 2), 28, Qt::white);
    FillOctagon(painter, QPoint(4, 4), 24, kRed);
    static constexpr const char* kWord[7] = {
        " ### #####  ##  ### ",
        "#      #   #  # #  #",
        "#      #   #  # #  #",
        " ##    #   #  # ### ",
        "   #   #   #  # #   ",
        "   #   #   #  # #   ",
        "###    #    ##  #   ",
    };
    for (int row = 0; row < 7; ++row)
        for (int column = 0; kWord[row][column] != '\0'; ++column)
            if (kWord[row][column] == '#')
                painter.fillRect(6 + column, 12 + row, 1, 1, Qt::white);
}

} // namespace

QPixmap MessageIcon(host::BoxKind kind)
{
    if (kind == host::BoxKind::Plain)
        return {};
    QPixmap icon(kMessageIconSize, kMessageIconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // Smoothed edges would blend the sign into the face; the icons of the time had none.
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (kind) {
    case host::BoxKind::Information: PaintInformation(painter); break;
    case host::BoxKind::Warning: PaintWarning(painter); break;
    case host::BoxKind::Error:
    case host::BoxKind::AppError: PaintError(painter); break;
    case host::BoxKind::Plain: break;
    }
    return icon;
}

QString MessageIconName(host::BoxKind kind)
{
    switch (kind) {
    case host::BoxKind::Information: return QStringLiteral("Information");
    case host::BoxKind::Warning: return QStringLiteral("Exclamation");
    case host::BoxKind::Error:
    case host::BoxKind::AppError: return QStringLiteral("Stop");
    case host::BoxKind::Plain: break;
    }
    return {};
}

} // namespace vcl
