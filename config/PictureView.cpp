/*
 * Draws a pixmap unscaled from the widget's top left corner. SetPicture resizes the widget to it,
 * has layouts read the new hint and requests a repaint.
 */
#include "config/PictureView.h"

#include "config/PictureViewAccessible.h"
#include "platform/vcl/AccessibleFactory.h"

#include <QPainter>

PictureView::PictureView(QWidget* parent) : QWidget(parent)
{
    QAccessible::installFactory(&vcl::CreateAccessible<PictureViewAccessible, PictureView>);
}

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
