#include "platform/vcl/FormFramePainter.h"

#include "platform/win/System.h"

#include <QFontMetrics>
#include <QPainter>

namespace vcl {

namespace {

// Lines of one pixel along the inside of a rectangle.
void Outline(QPainter& painter, QRect rect, const QColor& color)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

// The solid triangle of a caption button: rows of 9, 7, 5, 3 and 1 pixels, pointing down or up.
void Triangle(QPainter& painter, int centerX, int top, bool down, const QColor& color)
{
    constexpr int kRows = 5;
    for (int row = 0; row < kRows; ++row) {
        const int half = down ? kRows - 1 - row : row;
        painter.fillRect(QRect(centerX - half, top + row, 2 * half + 1, 1), color);
    }
}

} // namespace

QColor SystemColor(int index)
{
    const win::COLORREF color = win::GetSysColor(index);
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

FrameColors FrameColors::FromSystem()
{
    return {SystemColor(win::COLOR_WINDOWFRAME),       SystemColor(win::COLOR_WINDOW),
            SystemColor(win::COLOR_ACTIVECAPTION),     SystemColor(win::COLOR_INACTIVECAPTION),
            SystemColor(win::COLOR_CAPTIONTEXT),       SystemColor(win::COLOR_INACTIVECAPTIONTEXT),
            SystemColor(win::COLOR_BTNFACE),           SystemColor(win::COLOR_BTNSHADOW),
            SystemColor(win::COLOR_BTNHIGHLIGHT),      SystemColor(win::COLOR_BTNTEXT),
            SystemColor(win::COLOR_ACTIVEBORDER),      SystemColor(win::COLOR_INACTIVEBORDER)};
}

FormFramePainter::FormFramePainter(const FormFrame& frame, const FrameColors& colors)
    : m_frame(frame), m_colors(colors)
{
}

QFont FormFramePainter::CaptionFont()
{
    // The VGA system font is a bold sans serif drawn without smoothing.
    QFont font(QStringList{"MS Sans Serif", "Helvetica", "Arial", "Nimbus Sans", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setPixelSize(12);
    font.setBold(true);
    // Hinted, the bold face at this size pulls the dot of "i" down onto its stem; drawn from its
    // outlines unhinted, a clear row stays between them.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void FormFramePainter::Paint(QPainter& painter, QSize outer, const QString& caption, bool active,
                             FrameHit pressed) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintFrame(painter, outer, active);
    PaintCaption(painter, outer, caption, active);
    const QRect sysMenu = m_frame.SysMenuRect(outer);
    if (!sysMenu.isNull())
        PaintSysMenuBox(painter, sysMenu, pressed == FrameHit::SysMenu);
    const QRect minButton = m_frame.MinButtonRect(outer);
    if (!minButton.isNull())
        PaintButton(painter, minButton, pressed == FrameHit::MinButton, false);
    const QRect maxButton = m_frame.MaxButtonRect(outer);
    if (!maxButton.isNull())
        PaintButton(painter, maxButton, pressed == FrameHit::MaxButton, true);
    painter.restore();
}

void FormFramePainter::PaintFrame(QPainter& painter, QSize outer, bool active) const
{
    const QRect all(QPoint(0, 0), outer);
    Outline(painter, all, m_colors.windowFrame);
    if (m_frame.BorderStyle() == TBorderStyle::bsDialog) {
        // A dialog frame takes the caption's colour, so an active dialog stands out as a whole.
        const QColor& fill = active ? m_colors.activeCaption : m_colors.inactiveCaption;
        for (int ring = 1; ring < FormFrame::kDialogFrameWidth; ++ring)
            Outline(painter, all.adjusted(ring, ring, -ring, -ring), fill);
    } else if (m_frame.Resizable()) {
        // A sizing frame: rows of border colour between the outer and the inner line.
        const int inner = FormFrame::kSizingFrameWidth - 1;
        for (int ring = 1; ring < inner; ++ring)
            Outline(painter, all.adjusted(ring, ring, -ring, -ring), active ? m_colors.activeBorder : m_colors.inactiveBorder);
        Outline(painter, all.adjusted(inner, inner, -inner, -inner), m_colors.windowFrame);
    }
    painter.fillRect(m_frame.CaptionLine(outer), m_colors.windowFrame);
}

void FormFramePainter::PaintCaption(QPainter& painter, QSize outer, const QString& caption, bool active) const
{
    const QRect band = m_frame.CaptionRect(outer);
    if (m_frame.CaptionInset() > 0) {
        const QRect line = m_frame.CaptionLine(outer);
        Outline(painter, QRect(QPoint(line.left(), band.top() - 1), QPoint(line.right(), band.bottom())),
                m_colors.window);
    }
    painter.fillRect(band, active ? m_colors.activeCaption : m_colors.inactiveCaption);

    // Separator lines in window-frame colour right of the control-menu box and left of each button.
    const QRect sysMenu = m_frame.SysMenuRect(outer);
    if (!sysMenu.isNull())
        painter.fillRect(QRect(sysMenu.right() + 1, band.top(), 1, band.height()), m_colors.windowFrame);
    for (const QRect& button : {m_frame.MinButtonRect(outer), m_frame.MaxButtonRect(outer)})
        if (!button.isNull())
            painter.fillRect(QRect(button.left() - 1, band.top(), 1, band.height()), m_colors.windowFrame);

    const QRect textRect = m_frame.CaptionTextRect(outer);
    if (textRect.isNull() || caption.isEmpty())
        return;
    const QFont font = CaptionFont();
    painter.setFont(font);
    painter.setPen(active ? m_colors.captionText : m_colors.inactiveCaptionText);
    painter.setClipRect(textRect);
    // A caption wider than its place starts at the left and is cut at the right, as Windows does.
    const bool fits = QFontMetrics(font).horizontalAdvance(caption) <= textRect.width();
    painter.drawText(textRect, Qt::AlignVCenter | (fits ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine,
                     caption);
    painter.setClipping(false);
}

void FormFramePainter::PaintSysMenuBox(QPainter& painter, QRect box, bool lit) const
{
    painter.fillRect(box, m_colors.btnFace);
    // The bar glyph: white with a window-frame outline and a shadow below and to the right.
    const int left = box.left() + (box.width() - 12) / 2;
    const int top = box.top() + 7;
    const QRect bar(left, top, 11, 4);
    painter.fillRect(bar.translated(1, 1), m_colors.btnShadow);
    painter.fillRect(bar, m_colors.btnHighlight);
    Outline(painter, bar, m_colors.windowFrame);
    // Lit from the keyboard, the box shows inverted.
    if (lit) {
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(box, Qt::white);
        painter.restore();
    }
}

void FormFramePainter::PaintButton(QPainter& painter, QRect box, bool down, bool up) const
{
    painter.fillRect(box, m_colors.btnFace);
    int offset = 0;
    if (down) {
        // Pushed in: the shadow moves to the top and left, and the glyph one pixel down and right.
        painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), m_colors.btnShadow);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), m_colors.btnShadow);
        offset = 1;
    } else {
        // Raised: one line of highlight at the top and left, two of shadow at the bottom and right.
        painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), m_colors.btnHighlight);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), m_colors.btnHighlight);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), m_colors.btnShadow);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), m_colors.btnShadow);
        painter.fillRect(QRect(box.left() + 1, box.bottom() - 1, box.width() - 1, 1), m_colors.btnShadow);
        painter.fillRect(QRect(box.right() - 1, box.top() + 1, 1, box.height() - 1), m_colors.btnShadow);
    }
    Triangle(painter, box.left() + 8 + offset, box.top() + 6 + offset, !up, m_colors.btnText);
}

} // namespace vcl
