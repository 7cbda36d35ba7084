/*
 * Computes where the pieces of a window's frame lie from the outer size, the border style and the
 * icon flags, and keeps no state beyond the last two. NonClient's margins drive the conversion
 * between outer and client size, while CaptionRect anchors the caption line, the boxes and the
 * text. HitTest checks a point against these same rectangles, and SizingEdges builds on its Border
 * result. QRect's right() and bottom() name the last pixel inside, hence the + 1 steps.
 */
#include "platform/vcl/FormFrame.h"

#include <algorithm>

namespace vcl {

FormFrame::FormFrame(TBorderStyle style, TBorderIcons icons) : m_style(style), m_icons(icons) {}

bool FormFrame::HasMinimize() const { return m_style != TBorderStyle::bsDialog && (m_icons & kBiMinimize); }

bool FormFrame::HasMaximize() const { return m_style != TBorderStyle::bsDialog && (m_icons & kBiMaximize); }

int FormFrame::FrameWidth() const
{
    switch (m_style) {
    case TBorderStyle::bsDialog:
        return kDialogFrameWidth;
    case TBorderStyle::bsSizeable:
        return kSizingFrameWidth;
    default:
        return kBorderWidth;
    }
}

int FormFrame::CaptionInset() const { return m_style == TBorderStyle::bsDialog ? 1 : 0; }

QMargins FormFrame::NonClient() const
{
    // The top margin comes to 4 + 0 + 18 + 1 = 23 for a sizing frame and to 24 for a dialog, whose
    // inset adds one.
    const int frame = FrameWidth();
    // The caption's band, then one line of window-frame colour above the client area.
    return {frame, frame + CaptionInset() + kButtonSize + 1, frame, frame};
}

QSize FormFrame::OuterSize(QSize client) const
{
    const QMargins m = NonClient();
    return {client.width() + m.left() + m.right(), client.height() + m.top() + m.bottom()};
}

QSize FormFrame::ClientSize(QSize outer) const
{
    const QMargins m = NonClient();
    // An outer size smaller than the frame gives 0 instead of a negative size.
    return {std::max(0, outer.width() - m.left() - m.right()), std::max(0, outer.height() - m.top() - m.bottom())};
}

QRect FormFrame::ClientRect(QSize outer) const
{
    const QMargins m = NonClient();
    return {QPoint(m.left(), m.top()), ClientSize(outer)};
}

QRect FormFrame::CaptionRect(QSize outer) const
{
    const int edge = FrameWidth() + CaptionInset();
    return {edge, edge, std::max(0, outer.width() - 2 * edge), kButtonSize};
}

QRect FormFrame::CaptionLine(QSize outer) const
{
    const int frame = FrameWidth();
    // On a sizing frame the caption covers rows 4 to 21, this line is row 22 and the client area
    // starts at row 23.
    return {frame, CaptionRect(outer).bottom() + 1, std::max(0, outer.width() - 2 * frame), 1};
}

QRect FormFrame::ButtonFromRight(QSize outer, int place) const
{
    const QRect caption = CaptionRect(outer);
    // Each button has a line of window-frame colour on its left.
    const int right = caption.right() - place * (kButtonSize + 1);
    // On a sizing frame 200 wide the caption ends at column 195: place 0 covers 178 to 195, place
    // 1 covers 159 to 176, and column 177 is the line between them.
    return {right - kButtonSize + 1, caption.top(), kButtonSize, kButtonSize};
}

QRect FormFrame::MaxButtonRect(QSize outer) const
{
    return HasMaximize() ? ButtonFromRight(outer, 0) : QRect();
}

QRect FormFrame::MinButtonRect(QSize outer) const
{
    return HasMinimize() ? ButtonFromRight(outer, HasMaximize() ? 1 : 0) : QRect();
}

QRect FormFrame::SysMenuRect(QSize outer) const
{
    if (!HasSystemMenu())
        return {};
    const QRect caption = CaptionRect(outer);
    QRect box(caption.topLeft(), QSize(kButtonSize, kButtonSize));
    // On a window too narrow for all boxes the buttons keep their place and the box gives way.
    const QRect button = HasMinimize() ? MinButtonRect(outer) : MaxButtonRect(outer);
    // The - 2 leaves one column for the separator line. On a sizing frame 60 wide with both
    // buttons, the minimise button starts at column 19, so the box shrinks from 4..21 to 4..17.
    if (!button.isNull())
        box.setRight(std::min(box.right(), button.left() - 2));
    return box.width() > 0 ? box : QRect();
}

QRect FormFrame::CaptionTextRect(QSize outer) const
{
    const QRect caption = CaptionRect(outer);
    int left = caption.left();
    int right = caption.right();
    if (HasSystemMenu())
        left += kButtonSize + 1;
    const int buttons = (HasMinimize() ? 1 : 0) + (HasMaximize() ? 1 : 0);
    right -= buttons * (kButtonSize + 1);
    if (right < left)
        return {};
    return {QPoint(left, caption.top()), QPoint(right, caption.bottom())};
}

FrameHit FormFrame::HitTest(QSize outer, QPoint point) const
{
    if (!QRect(QPoint(0, 0), outer).contains(point))
        return FrameHit::Nowhere;
    if (ClientRect(outer).contains(point))
        return FrameHit::Client;
    // A box the form does not have gives a null rectangle, which contains no point, so its place
    // counts as caption.
    if (MinButtonRect(outer).contains(point))
        return FrameHit::MinButton;
    if (MaxButtonRect(outer).contains(point))
        return FrameHit::MaxButton;
    if (SysMenuRect(outer).contains(point))
        return FrameHit::SysMenu;
    const int frame = FrameWidth();
    const QRect inside(frame, frame, outer.width() - 2 * frame, outer.height() - 2 * frame);
    // Everything within the frame that is not client area belongs to the caption, its lines included.
    return inside.contains(point) ? FrameHit::Caption : FrameHit::Border;
}

Qt::Edges FormFrame::SizingEdges(QSize outer, QPoint point) const
{
    if (!Resizable() || HitTest(outer, point) != FrameHit::Border)
        return {};
    // This is 22 pixels on a sizing frame. With an outer size of 200 by 150, (2, 10) gives left
    // and top, and (100, 1) gives top alone. Where both ranges overlap on a small window, left and
    // top win.
    const int corner = FrameWidth() + kButtonSize;
    Qt::Edges edges;
    if (point.x() < corner)
        edges |= Qt::LeftEdge;
    else if (point.x() >= outer.width() - corner)
        edges |= Qt::RightEdge;
    if (point.y() < corner)
        edges |= Qt::TopEdge;
    else if (point.y() >= outer.height() - corner)
        edges |= Qt::BottomEdge;
    return edges;
}

} // namespace vcl
