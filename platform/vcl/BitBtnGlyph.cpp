/*
 * Paints the button pictures in code, from pen strokes and paths on a transparent 16 x 16 pixmap,
 * anew on each call.
 */
#include "platform/vcl/BitBtnGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vcl {

QIcon BitBtnGlyph(BitBtnKind kind)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case BitBtnKind::bkOK:
        painter.setPen(QPen(QColor(0, 128, 0), 2.5));
        painter.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
        break;
    case BitBtnKind::bkCancel:
        painter.setPen(QPen(QColor(192, 0, 0), 2.5));
        painter.drawLine(QPointF(3, 3), QPointF(13, 13));
        painter.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case BitBtnKind::bkHelp: {
        // Drawn, not typeset: a text here would load the fonts before the bar is on the screen.
        painter.setPen(QPen(QColor(0, 128, 128), 2.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath hook;
        hook.moveTo(4.5, 5.5);
        // The circle has its centre at (8, 5) and radius 3.5; from its left end, -240 degrees runs
        // clockwise over the top to about (9.75, 8), where the curve down to the stem begins.
        hook.arcTo(QRectF(4.5, 1.5, 7, 7), 180, -240);
        hook.quadTo(8, 8.5, 8, 10.5);
        painter.drawPath(hook);
        painter.setBrush(QColor(0, 128, 128));
        // With a pen, the outline would make the dot wider than its 1.5 radius.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
        break;
    }
    }
    return QIcon(picture);
}

} // namespace vcl
