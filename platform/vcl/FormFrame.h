#pragma once
// The non-client area of a form in Windows 3.1 metrics on a VGA screen: where the frame, the
// caption and its boxes lie for a given outer size, and what a point of the window hits.
#include <QMargins>
#include <QtCore/qnamespace.h>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace vcl {

enum class TBorderStyle { bsSingle, bsDialog, bsSizeable };

using TBorderIcons = unsigned;
constexpr TBorderIcons kBiSystemMenu = 0x1;
constexpr TBorderIcons kBiMinimize = 0x2;
constexpr TBorderIcons kBiMaximize = 0x4;

enum class FrameHit { Nowhere, Client, Caption, SysMenu, MinButton, MaxButton, Border };

class FormFrame {
public:
    // SM_CXBORDER: the window-frame line of a single border.
    static constexpr int kBorderWidth = 1;
    // SM_CXDLGFRAME: the outer line and three rows of frame colour.
    static constexpr int kDialogFrameWidth = 4;
    // SM_CXFRAME: the outer line, the default border width of two rows of border colour, the inner line.
    static constexpr int kSizingFrameWidth = 4;
    // SM_CXSIZE and SM_CYSIZE: the control-menu box and the caption buttons, also the caption's height.
    static constexpr int kButtonSize = 18;

    FormFrame(TBorderStyle style, TBorderIcons icons);

    TBorderStyle BorderStyle() const { return m_style; }
    // A dialog frame carries no minimise or maximise box, whatever was asked for.
    bool HasSystemMenu() const { return m_icons & kBiSystemMenu; }
    bool HasMinimize() const;
    bool HasMaximize() const;
    // Only the sizing frame can be dragged to a new size.
    bool Resizable() const { return m_style == TBorderStyle::bsSizeable; }

    // The thickness of the frame, without the caption.
    int FrameWidth() const;
    // The dialog frame sets its caption off with a line of window colour on three sides.
    int CaptionInset() const;
    QMargins NonClient() const;
    QSize OuterSize(QSize client) const;
    QSize ClientSize(QSize outer) const;

    QRect ClientRect(QSize outer) const;
    // The caption's coloured band with its boxes, without the line below it.
    QRect CaptionRect(QSize outer) const;
    // The row of window-frame colour between the caption and the client area.
    QRect CaptionLine(QSize outer) const;
    QRect SysMenuRect(QSize outer) const;
    QRect MinButtonRect(QSize outer) const;
    QRect MaxButtonRect(QSize outer) const;
    // Where the caption text is centred: between the boxes and their separator lines.
    QRect CaptionTextRect(QSize outer) const;

    FrameHit HitTest(QSize outer, QPoint point) const;
    // The edges a drag at this point of a sizing frame moves: near a corner, along the caption's
    // height or a box's width from it, both of its edges, as on Windows.
    Qt::Edges SizingEdges(QSize outer, QPoint point) const;

private:
    // The button at this place from the right end of the caption (0 the rightmost).
    QRect ButtonFromRight(QSize outer, int place) const;

    TBorderStyle m_style;
    TBorderIcons m_icons;
};

} // namespace vcl
