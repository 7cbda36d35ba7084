/*
 * Draws and lays out scroll bars, combo boxes, spin boxes and plain group boxes for the style that
 * forwards its calls here. Draw and SubControlRect are the two ways in, and a false or empty
 * answer from them sends the caller to its base style. Combo, spin and group boxes ask m_style for
 * their parts, which leads back to SubControlRect, while scroll bars use ScrollBarRect directly,
 * so painting and layout share one geometry. Nothing is kept between calls but the reference to
 * the style, which must outlive the object.
 */
#include "platform/vcl/Win31ComplexControls.h"

#include "platform/vcl/Win31Painter.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QPainter>
#include <QStyleOption>

#include <optional>

namespace vcl {

namespace {

// The width of both spin buttons with their outlines. The edit field's width is worked out from it
// too, so the field gives way when it grows.
constexpr int kSpinButtonWidth = 15;

// State_Sunken tells only that the control is held and activeSubControls tells which part. Without
// both tests every part would look pushed in at once.
bool Pressed(const QStyleOptionComplex* option, QStyle::SubControl sub)
{
    return (option->activeSubControls & sub) && (option->state & QStyle::State_Sunken);
}

} // namespace

// An option that fails its cast is answered with false as well, so the base style draws the
// control whole and nothing is painted here before that is known.
bool Win31ComplexControls::Draw(QStyle::ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                const QWidget* widget) const
{
    switch (control) {
    case QStyle::CC_ScrollBar:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            DrawScrollBar(bar, painter, widget);
            return true;
        }
        return false;
    case QStyle::CC_ComboBox:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            DrawComboBox(combo, painter, widget);
            return true;
        }
        return false;
    case QStyle::CC_SpinBox:
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            DrawSpinBox(spin, painter, widget);
            return true;
        }
        return false;
    case QStyle::CC_GroupBox:
        // SubControlRect makes the same test for the check box. The two must agree, or one style
        // would draw the box by the other's layout.
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            group && !(group->subControls & QStyle::SC_GroupBoxCheckBox)) {
            DrawGroupBox(group, painter, widget);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Win31ComplexControls::DrawScrollBar(const QStyleOptionSlider* bar, QPainter* painter, const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = bar->palette;
    const QColor frame = Win31Painter::FrameColor(palette);
    // The shaft's colour goes over the whole bar first, and the boxes are then painted on top of
    // it.
    painter->fillRect(bar->rect, palette.color(QPalette::Midlight));
    // In a list box this area reaches past the widget on three sides, so those edges are clipped
    // away and only the edge towards the list's contents shows.
    draw.Outline(ScrollBarArea(bar, widget), frame);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // The arrow boxes and the thumb: outlined, raised, pushed in while held.
    const auto box = [&](QStyle::SubControl sub, std::optional<ArrowDirection> arrow) {
        const QRect r = ScrollBarRect(bar, sub, widget);
        // The thumb has no size when there is nothing to scroll. Outline would still leave stray
        // lines for a rectangle of zero width or height, so it is skipped here.
        if (r.isEmpty())
            return;
        const bool pressed = Pressed(bar, sub);
        draw.Outline(r, frame);
        const QRect face = r.adjusted(1, 1, -1, -1);
        painter->fillRect(face, palette.color(QPalette::Button));
        if (pressed)
            draw.Sunken(face, palette.color(QPalette::Dark));
        else
            draw.Raised(face, 1, palette.color(QPalette::Light), palette.color(QPalette::Dark));
        // The arrow moves one pixel right and down with the pushed-in face; the thumb passes no
        // arrow.
        if (arrow)
            draw.Arrow(face.translated(pressed ? 1 : 0, pressed ? 1 : 0), *arrow,
                       palette.color(QPalette::ButtonText));
    };
    box(QStyle::SC_ScrollBarSubLine, horizontal ? ArrowDirection::Left : ArrowDirection::Up);
    box(QStyle::SC_ScrollBarAddLine, horizontal ? ArrowDirection::Right : ArrowDirection::Down);
    // The thumb comes last because at either end of its travel it lies over the inner line of an
    // arrow box.
    box(QStyle::SC_ScrollBarSlider, std::nullopt);
}

void Win31ComplexControls::DrawComboBox(const QStyleOptionComboBox* combo, QPainter* painter,
                                        const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = combo->palette;
    const QColor frame = Win31Painter::FrameColor(palette);
    painter->fillRect(combo->rect, palette.color(QPalette::Base));
    draw.Outline(combo->rect, frame);
    // Win31Style::drawControl picks the highlighted text colour by this same condition. Change
    // both together, or the text may no longer stand out from its ground.
    if ((combo->state & QStyle::State_HasFocus) && !combo->editable)
        painter->fillRect(m_style.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, widget),
                          palette.color(QPalette::Highlight));
    // The drop button shares the field's outline and has one more line on its left.
    const QRect button = m_style.subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    painter->fillRect(QRect(button.left(), button.top(), 1, button.height()), frame);
    // The pixel taken off on the left is the line just drawn; on the other three sides it is the
    // field's own outline, which the face must not cover.
    const QRect face = button.adjusted(1, 1, -1, -1);
    painter->fillRect(face, palette.color(QPalette::Button));
    const bool pressed = Pressed(combo, QStyle::SC_ComboBoxArrow);
    if (pressed)
        draw.Sunken(face, palette.color(QPalette::Dark));
    else
        draw.Raised(face, 2, palette.color(QPalette::Light), palette.color(QPalette::Dark));
    // The arrow and its bar stand two pixels above the middle, one pixel lower right when pressed.
    const QRect glyph = face.translated(pressed ? 1 : 0, pressed ? -1 : -2);
    const QColor ink = palette.color(QPalette::ButtonText);
    draw.Arrow(glyph, ArrowDirection::Down, ink);
    // The arrow's tip is two pixels below the centre, so a bar at four leaves one blank row
    // between them. Its 7 pixels match the arrow's widest row.
    painter->fillRect(QRect(glyph.center().x() - 3, glyph.center().y() + 4, 7, 1), ink);
}

void Win31ComplexControls::DrawSpinBox(const QStyleOptionSpinBox* spin, QPainter* painter,
                                       const QWidget* widget) const
{
    // The field in one black line, and two small buttons stacked at its right end.
    const Win31Painter draw(*painter);
    const QPalette& palette = spin->palette;
    painter->fillRect(spin->rect, palette.color(QPalette::Base));
    draw.Outline(spin->rect, Win31Painter::FrameColor(palette));
    const auto button = [&](QStyle::SubControl sub, ArrowDirection direction, bool enabled) {
        const QRect r = m_style.subControlRect(QStyle::CC_SpinBox, spin, sub, widget);
        // The two buttons overlap by one row and both lie on the field's outline at the right, so
        // these lines fall on each other and stay one pixel thick.
        draw.Outline(r, Win31Painter::FrameColor(palette));
        const QRect face = r.adjusted(1, 1, -1, -1);
        painter->fillRect(face, palette.color(QPalette::Button));
        const bool pressed = Pressed(spin, sub);
        if (pressed)
            draw.Sunken(face, palette.color(QPalette::Dark));
        else
            draw.Raised(face, 1, palette.color(QPalette::Light), palette.color(QPalette::Dark));
        // A button that cannot step keeps its raised face and only its arrow turns to the disabled
        // colour.
        draw.Arrow(face.translated(pressed ? 1 : 0, pressed ? 1 : 0), direction,
                   palette.color(enabled ? QPalette::Current : QPalette::Disabled, QPalette::ButtonText));
    };
    const bool enabled = spin->state & QStyle::State_Enabled;
    // Each arrow needs the control enabled and its own step allowed, so at the maximum of a box
    // that does not wrap only the down arrow stays dark.
    button(QStyle::SC_SpinBoxUp, ArrowDirection::Up, enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled));
    button(QStyle::SC_SpinBoxDown, ArrowDirection::Down,
           enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled));
}

void Win31ComplexControls::DrawGroupBox(const QStyleOptionGroupBox* group, QPainter* painter,
                                        const QWidget* widget) const
{
    // The caption stands on the top line, which it interrupts.
    const QRect caption = m_style.subControlRect(QStyle::CC_GroupBox, group, QStyle::SC_GroupBoxLabel, widget);
    QStyleOptionFrame frame;
    // This copies the state and the palette but also the group's whole rectangle, so the frame's
    // own rectangle must be set after it.
    frame.QStyleOption::operator=(*group);
    frame.rect = m_style.subControlRect(QStyle::CC_GroupBox, group, QStyle::SC_GroupBoxFrame, widget);
    painter->save();
    // Cutting the caption out of the clip is what breaks the top line. A group without text has an
    // empty caption rectangle, which takes nothing away, and the line runs through.
    painter->setClipRegion(QRegion(group->rect) - caption);
    m_style.drawPrimitive(QStyle::PE_FrameGroupBox, &frame, painter, widget);
    // The clip must be lifted before the caption is drawn, since it shuts out just the place where
    // the caption goes.
    painter->restore();
    if (!group->text.isEmpty())
        m_style.drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, group->palette,
                     group->state & QStyle::State_Enabled, group->text, QPalette::WindowText);
}

QRect Win31ComplexControls::ScrollBarArea(const QStyleOptionSlider* bar, const QWidget* widget)
{
    // A list box's bar lies on the list's one-pixel outline, as on Windows 3.1, so that the
    // outline is not drawn twice: its three outer edges lie one pixel outside the widget.
    const QWidget* container = widget ? widget->parentWidget() : nullptr;
    // In a scroll area the bar's parent is a small container and the view is the parent of that. A
    // bar found anywhere else, or drawn without a widget, keeps its own rectangle.
    if (!container || !qobject_cast<const QAbstractItemView*>(container->parentWidget()))
        return bar->rect;
    // The edge towards the list's contents stays where it is. A vertical bar of 17x100 at 0,0
    // becomes 18x102 at 0,-1, and its arrow boxes and thumb grow to 18 with it.
    return bar->orientation == Qt::Horizontal ? bar->rect.adjusted(-1, 0, 1, 1) : bar->rect.adjusted(0, -1, 1, 1);
}

// Reckons along the bar's length alone and lets `span` turn each start and size into a rectangle
// for either direction. For a vertical bar of 17x100 the arrow boxes take 17 each, the groove is
// 100 - 34 + 2 = 68 long from 16, and the thumb of 17 starts between 16 and 67.
QRect Win31ComplexControls::ScrollBarRect(const QStyleOptionSlider* bar, QStyle::SubControl sub,
                                          const QWidget* widget)
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = ScrollBarArea(bar, widget);
    const int length = horizontal ? r.width() : r.height();
    const int thick = horizontal ? r.height() : r.width();
    // On a bar too short for two square boxes each takes half the length, so they never overlap: a
    // length of 20 gives 10 and 10.
    const int button = std::min(thick, length / 2);
    // The thumb moves between the arrow boxes' inner lines, which it covers at either end.
    const int groove = length - 2 * button + 2;
    // The thumb is a square of the bar's width, as on Windows 3.1, and gone when there is nothing to scroll.
    const int thumb = bar->maximum > bar->minimum ? std::min(thick, groove) : 0;
    // sliderPosition is used and not the value, so the thumb follows the mouse even when the value
    // changes only on release. The travel is the groove less the thumb, 51 pixels in the example
    // above.
    const int thumbStart = button - 1 + QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                                groove - thumb, bar->upsideDown);
    const auto span = [&](int start, int size) {
        return horizontal ? QRect(r.left() + start, r.top(), size, thick)
                          : QRect(r.left(), r.top() + start, thick, size);
    };
    switch (sub) {
    case QStyle::SC_ScrollBarSubLine:
        return span(0, button);
    case QStyle::SC_ScrollBarAddLine:
        return span(length - button, button);
    case QStyle::SC_ScrollBarGroove:
        return span(button - 1, groove);
    case QStyle::SC_ScrollBarSlider:
        return span(thumbStart, thumb);
    case QStyle::SC_ScrollBarSubPage:
        // The pages fill the room between the arrow boxes and the thumb. With the thumb at 40 in a
        // bar of 17x100, this one covers 17 to 39 and the other covers 57 to 82, just before the
        // second arrow box at 83.
        return span(button, thumbStart - button);
    case QStyle::SC_ScrollBarAddPage:
        return span(thumbStart + thumb, length - button - thumbStart - thumb);
    default:
        return {};
    }
}

// An empty rectangle and no answer differ here: the first says that the part has no place, as a
// missing caption, the second that the base style is to be asked.
std::optional<QRect> Win31ComplexControls::SubControlRect(QStyle::ComplexControl control,
                                                          const QStyleOptionComplex* option,
                                                          QStyle::SubControl sub, const QWidget* widget) const
{
    if (control == QStyle::CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return ScrollBarRect(bar, sub, widget);
    }
    if (control == QStyle::CC_ComboBox && (sub == QStyle::SC_ComboBoxArrow || sub == QStyle::SC_ComboBoxEditField)) {
        const QRect r = option->rect;
        // A combo box narrower than two buttons gives half its width to the button, so some field
        // remains.
        const int width = std::min(kScrollBarExtent, r.width() / 2);
        if (sub == QStyle::SC_ComboBoxArrow)
            return QRect(r.right() - width + 1, r.top(), width, r.height());
        // Three pixels stay free on each side of the field. In a box of 100x24 the button covers
        // columns 83 to 99 and the field columns 3 to 79.
        return QRect(r.left() + 3, r.top() + 3, r.width() - width - 6, r.height() - 6);
    }
    if (control == QStyle::CC_SpinBox) {
        const QRect r = option->rect;
        // The upper button is one row taller than this half so that both share the line between
        // them. At a height of 20 they cover rows 0 to 10 and 10 to 19; an odd height gives its
        // spare row to the lower one.
        const int top = r.height() / 2;
        switch (sub) {
        case QStyle::SC_SpinBoxUp:
            return QRect(r.right() - kSpinButtonWidth + 1, r.top(), kSpinButtonWidth, top + 1);
        case QStyle::SC_SpinBoxDown:
            return QRect(r.right() - kSpinButtonWidth + 1, r.top() + top, kSpinButtonWidth, r.height() - top);
        case QStyle::SC_SpinBoxEditField:
            // The outline and one blank pixel stay free around the field. At a width of 60 it
            // covers columns 2 to 43, and the buttons begin at 45.
            return QRect(r.left() + 2, r.top() + 2, r.width() - kSpinButtonWidth - 3, r.height() - 4);
        case QStyle::SC_SpinBoxFrame:
            return r;
        default:
            break;
        }
    }
    if (control == QStyle::CC_GroupBox && !(option->subControls & QStyle::SC_GroupBoxCheckBox)) {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            const QRect r = group->rect;
            const int height = group->fontMetrics.height();
            switch (sub) {
            case QStyle::SC_GroupBoxFrame:
                // The frame begins half a text line down, so its top line runs through the middle
                // of the caption.
                return r.adjusted(0, height / 2, 0, 0);
            case QStyle::SC_GroupBoxLabel: {
                // Where the caption begins on the top line, and the gap either side of it.
                constexpr int kGroupCaptionLeft = 4;
                constexpr int kGroupCaptionGap = 2;
                if (group->text.isEmpty())
                    return QRect();
                // Measured with the same mnemonic flag as it is drawn with, so that an ampersand
                // marking the shortcut adds no width. The caption is drawn centred, which leaves
                // the gap on both sides.
                const int width = group->fontMetrics.boundingRect(QRect(), Qt::TextShowMnemonic, group->text).width();
                return QRect(r.left() + kGroupCaptionLeft, r.top(), width + 2 * kGroupCaptionGap, height);
            }
            case QStyle::SC_GroupBoxContents:
                // The contents begin below the caption and keep clear of the etched frame, which
                // is two pixels thick.
                return r.adjusted(2, height, -2, -2);
            default:
                break;
            }
        }
    }
    return std::nullopt;
}

} // namespace vcl
