#include "launcher/ProgramIcon.h"

#include <QPainter>

QPixmap ProgramIcon(int size)
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar: a grey strip with three button squares.
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(1, 20, 30, 10);
    painter.setBrush(QColor(0, 0, 128));
    for (int i = 0; i < 3; ++i)
        painter.drawRect(13 + i * 6, 22, 4, 6);
    // The clock: a black face with lime hands, as on the bar's clock panel.
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(1.5, 1.5, 20, 20));
    painter.setPen(QPen(QColor(0, 255, 0), 2));
    painter.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 5));
    painter.drawLine(QPointF(11.5, 11.5), QPointF(16, 13));
    painter.end();
    return size == 32 ? icon : icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
