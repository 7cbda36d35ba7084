/*
 * Paints the label's text itself in two passes instead of leaving it to QLabel, using the label's
 * font, alignment and contents rectangle for both.
 */
#include "config/RecessedLabel.h"

#include "platform/vcl/FormFramePainter.h"
#include "platform/types/WinTypes.h"

#include <QPainter>

RecessedLabel::RecessedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

QColor RecessedLabel::TextColor() const { return m_color.value_or(vcl::SystemColor(win::COLOR_BTNTEXT)); }

void RecessedLabel::SetTextColor(QColor color)
{
    m_color = color;
    update();
}

void RecessedLabel::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect();
    // The highlight goes first, since the second pass must cover it where the two overlap.
    painter.setPen(vcl::SystemColor(win::COLOR_BTNHIGHLIGHT));
    painter.drawText(area.translated(1, 1), int(alignment()), text());
    painter.setPen(TextColor());
    painter.drawText(area, int(alignment()), text());
}
