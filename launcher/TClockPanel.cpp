#include "launcher/TClockPanel.h"

#include "launcher/ClockPanelAccessible.h"
#include "platform/vcl/AccessibleFactory.h"
#include "platform/vcl/SystemLook.h"
#include "platform/win/System.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

namespace {

QColor ToQColor(win::COLORREF color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// One lowered bevel: shadow on the top and left edges, highlight on the bottom and right.
void DrawLoweredBevel(QPainter& painter, QRect r)
{
    painter.setPen(ToQColor(win::GetSysColor(win::COLOR_BTNSHADOW)));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(ToQColor(win::GetSysColor(win::COLOR_BTNHIGHLIGHT)));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

constexpr const char* kHint = "Screen Saver Launcher & Wallpaper Changer";

} // namespace

TClockPanel::TClockPanel(QWidget* parent) : QWidget(parent)
{
    // The system font, unsmoothed, at the clock's small size.
    QFont font = vcl::SystemFont();
    font.setPixelSize(9);
    setFont(font);
    std::strcpy(m_text, "12:00");
    setToolTip(kHint);
    QAccessible::installFactory(&vcl::CreateAccessible<ClockPanelAccessible, TClockPanel>);
}

void TClockPanel::SetNote(const QString& note)
{
    setToolTip(note.isEmpty() ? QString(kHint) : QString(kHint) + "\n" + note);
    setAccessibleDescription(note);
}

void TClockPanel::SetText(const char* text)
{
    if (std::strncmp(m_text, text, sizeof m_text - 1) == 0)
        return;
    std::strncpy(m_text, text, sizeof m_text - 1);
    m_text[sizeof m_text - 1] = '\0';
    update();
    // A screen reader hears the new time once a minute, when the shown text changes.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TClockPanel::SetTextColor(win::COLORREF color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TClockPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    // The single border, with the black face inside: an outline reaches one pixel past right().
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Each bevel's lines lie on its rectangle's edges, right() and bottom() included.
    DrawLoweredBevel(painter, rect().adjusted(1, 1, -1, -1));
    DrawLoweredBevel(painter, rect().adjusted(2, 2, -2, -2));
    painter.setPen(ToQColor(m_color));
    painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(m_text));
}

void TClockPanel::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(event->button());
}
