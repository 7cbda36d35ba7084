#include "launcher/TLaunchButton.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOptionButton>

TLaunchButton::TLaunchButton(int slot, QWidget* parent) : QPushButton(parent), m_slot(slot)
{
    setFocusPolicy(Qt::NoFocus);
}

void TLaunchButton::SetGlyph(const QImage& glyph)
{
    if (glyph.isNull()) {
        m_glyph = QPixmap();
    } else {
        m_glyph = QPixmap::fromImage(glyph);
        const QColor transparent = glyph.pixelColor(0, glyph.height() - 1);
        // MaskInColor sets the marker's pixels to 1, which QBitmap::fromImage reads as clear, the rest as opaque.
        m_glyph.setMask(QBitmap::fromImage(glyph.createMaskFromColor(transparent.rgb(), Qt::MaskInColor)));
    }
    update();
}

void TLaunchButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (m_glyph.isNull())
        return;
    QPainter painter(this);
    // Pressed, the picture moves one pixel down and right as on a raised button.
    const int shift = isDown() ? 1 : 0;
    const QPoint topLeft((width() - m_glyph.width()) / 2 + shift, (height() - m_glyph.height()) / 2 + shift);
    painter.drawPixmap(topLeft, m_glyph);
}
