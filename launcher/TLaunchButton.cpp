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

void TLaunchButton::SetTitle(const QString& title)
{
    m_title = title;
    setToolTip(title);
    // A hidden button is named when it shows: naming it tells Qt's accessibility layer, whose
    // first word starts its bus bridge, and the bar builds its buttons before it is mapped.
    if (isVisible())
        setAccessibleName(title);
}

void TLaunchButton::showEvent(QShowEvent* event)
{
    // Before the button is announced as shown, so that a screen reader never finds it unnamed.
    setAccessibleName(m_title);
    QPushButton::showEvent(event);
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
