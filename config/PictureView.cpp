/*
 * Resizes the widget to each new picture and draws it unscaled at the origin.
 */
#include "config/PictureView.h"

#include <QPainter>

void PictureView::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    resize(picture.size());
    updateGeometry();
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}
