#include "platform/vcl/Win31Style.h"

#include "platform/vcl/Win31Painter.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <optional>

namespace vcl {

namespace {

// Windows 3.1's metrics on a VGA screen.
constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kScrollBarExtent = 17;
constexpr int kSpinButtonWidth = 15;

// The outline of controls: WIN.INI WindowFrame, which SystemLook puts in the Shadow role.
QColor FrameColor(const QPalette& palette) { return palette.color(QPalette::Shadow); }

bool Pressed(const QStyleOptionComplex* option, QStyle::SubControl sub)
{
    return (option->activeSubControls & sub) && (option->state & QStyle::State_Sunken);
}

} // namespace

Win31Style::Win31Style() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void Win31Style::DrawButtonBevel(QPainter* painter, QRect rect, const QPalette& palette, bool isDefault,
                                 bool pressed) const
{
    const Win31Painter draw(*painter);
    const QColor frame = FrameColor(palette);
    draw.Outline(rect, frame, true);
    int inset = 1;
    if (isDefault) {
        draw.Outline(rect.adjusted(1, 1, -1, -1), frame);
        inset = 2;
    }
    const QRect face = rect.adjusted(inset, inset, -inset, -inset);
    painter->fillRect(face, palette.color(QPalette::Button));
    if (pressed) {
        painter->fillRect(QRect(face.left(), face.top(), face.width(), 1), palette.color(QPalette::Dark));
        painter->fillRect(QRect(face.left(), face.top(), 1, face.height()), palette.color(QPalette::Dark));
    } else {
        draw.Raised(face, 2, palette.color(QPalette::Light), palette.color(QPalette::Dark));
    }
}

void Win31Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = option->palette;
    switch (element) {
    case PE_FrameFocusRect:
        draw.Dotted(option->rect, palette.color(QPalette::WindowText));
        return;
    case PE_IndicatorCheckBox: {
        const QRect box(option->rect.topLeft(), QSize(kCheckBoxSize, kCheckBoxSize));
        painter->fillRect(box, palette.color(QPalette::Base));
        draw.Outline(box, FrameColor(palette));
        // A greyed box (disabled, or the third state) shows its cross in grey.
        const bool greyed = !(option->state & State_Enabled) || (option->state & State_NoChange);
        if (option->state & (State_On | State_NoChange))
            draw.Cross(box.adjusted(1, 1, -1, -1),
                       palette.color(greyed ? QPalette::Disabled : QPalette::Current, QPalette::Text));
        return;
    }
    case PE_IndicatorRadioButton:
        draw.RadioButton(option->rect.topLeft(), FrameColor(palette), palette.color(QPalette::Base),
                         palette.color(QPalette::Text), option->state & State_On);
        return;
    case PE_FrameDefaultButton:
        return;
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
        DrawButtonBevel(painter, option->rect, palette, false, option->state & (State_Sunken | State_On));
        return;
    case PE_FrameGroupBox: {
        // A thin etched line: shadow, with the highlight one pixel below and right of it.
        const QRect r = option->rect.adjusted(0, 0, -1, -1);
        draw.Outline(r.translated(1, 1), palette.color(QPalette::Light));
        draw.Outline(r, palette.color(QPalette::Dark));
        return;
    }
    case PE_PanelLineEdit:
        // An edit's plain field in one black line, as a list box's; an edit inside a control has none.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            painter->fillRect(option->rect, palette.color(QPalette::Base));
            draw.Outline(option->rect, FrameColor(palette));
            return;
        }
        break;
    case PE_Frame:
        if (qobject_cast<const QAbstractItemView*>(widget)) {
            draw.Outline(option->rect, FrameColor(palette));
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void Win31Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            const bool pressed = button->state & (State_Sunken | State_On);
            if (!(button->features & QStyleOptionButton::Flat) || pressed)
                DrawButtonBevel(painter, button->rect, button->palette,
                                button->features & QStyleOptionButton::DefaultButton, pressed);
            drawControl(CE_PushButtonLabel, button, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.rect = subElementRect(SE_PushButtonFocusRect, button, widget);
                drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        break;
    case CE_PushButtonLabel:
        // The common style's label moves by the button shift when pressed; the base style's does not.
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    case CE_ComboBoxLabel:
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox label(*combo);
            const bool selected = (combo->state & State_HasFocus) && !combo->editable;
            label.palette.setColor(QPalette::ButtonText,
                                   combo->palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            QCommonStyle::drawControl(element, &label, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void Win31Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            DrawScrollBar(bar, painter, widget);
            return;
        }
    }
    if (control == CC_ComboBox) {
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            DrawComboBox(combo, painter, widget);
            return;
        }
    }
    if (control == CC_GroupBox && !(option->subControls & SC_GroupBoxCheckBox)) {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            DrawGroupBox(group, painter, widget);
            return;
        }
    }
    if (control == CC_SpinBox) {
        if (const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option)) {
            DrawSpinBox(spin, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void Win31Style::DrawScrollBar(const QStyleOptionSlider* bar, QPainter* painter, const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = bar->palette;
    const QColor frame = FrameColor(palette);
    painter->fillRect(bar->rect, palette.color(QPalette::Midlight));
    draw.Outline(ScrollBarArea(bar, widget), frame);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    // The arrow boxes and the thumb: outlined, raised, pushed in while held.
    const auto box = [&](SubControl sub, std::optional<ArrowDirection> arrow) {
        const QRect r = ScrollBarRect(bar, sub, widget);
        if (r.isEmpty())
            return;
        const bool pressed = Pressed(bar, sub);
        draw.Outline(r, frame);
        const QRect face = r.adjusted(1, 1, -1, -1);
        painter->fillRect(face, palette.color(QPalette::Button));
        if (pressed)
            draw.Outline(QRect(face.topLeft(), face.size() + QSize(1, 1)), palette.color(QPalette::Dark));
        else
            draw.Raised(face, 1, palette.color(QPalette::Light), palette.color(QPalette::Dark));
        if (arrow)
            draw.Arrow(face.translated(pressed ? 1 : 0, pressed ? 1 : 0), *arrow,
                       palette.color(QPalette::ButtonText));
    };
    box(SC_ScrollBarSubLine, horizontal ? ArrowDirection::Left : ArrowDirection::Up);
    box(SC_ScrollBarAddLine, horizontal ? ArrowDirection::Right : ArrowDirection::Down);
    box(SC_ScrollBarSlider, std::nullopt);
}

void Win31Style::DrawComboBox(const QStyleOptionComboBox* combo, QPainter* painter, const QWidget* widget) const
{
    const Win31Painter draw(*painter);
    const QPalette& palette = combo->palette;
    const QColor frame = FrameColor(palette);
    painter->fillRect(combo->rect, palette.color(QPalette::Base));
    draw.Outline(combo->rect, frame);
    if ((combo->state & State_HasFocus) && !combo->editable)
        painter->fillRect(subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget),
                          palette.color(QPalette::Highlight));
    // The drop button shares the field's outline and has one more line on its left.
    const QRect button = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    painter->fillRect(QRect(button.left(), button.top(), 1, button.height()), frame);
    const QRect face = button.adjusted(1, 1, -1, -1);
    painter->fillRect(face, palette.color(QPalette::Button));
    const bool pressed = Pressed(combo, SC_ComboBoxArrow);
    if (pressed)
        painter->fillRect(QRect(face.left(), face.top(), face.width(), 1), palette.color(QPalette::Dark));
    else
        draw.Raised(face, 2, palette.color(QPalette::Light), palette.color(QPalette::Dark));
    const QRect glyph = face.translated(pressed ? 1 : 0, pressed ? 0 : -2);
    const QColor ink = palette.color(QPalette::ButtonText);
    draw.Arrow(glyph, ArrowDirection::Down, ink);
    painter->fillRect(QRect(glyph.center().x() - 3, glyph.center().y() + 4, 7, 1), ink);
}

void Win31Style::DrawSpinBox(const QStyleOptionSpinBox* spin, QPainter* painter, const QWidget* widget) const
{
    // The field in one black line, and two small buttons stacked at its right end.
    const Win31Painter draw(*painter);
    const QPalette& palette = spin->palette;
    painter->fillRect(spin->rect, palette.color(QPalette::Base));
    draw.Outline(spin->rect, FrameColor(palette));
    const auto button = [&](SubControl sub, ArrowDirection direction, bool enabled) {
        const QRect r = subControlRect(CC_SpinBox, spin, sub, widget);
        draw.Outline(r, FrameColor(palette));
        const QRect face = r.adjusted(1, 1, -1, -1);
        painter->fillRect(face, palette.color(QPalette::Button));
        const bool pressed = Pressed(spin, sub);
        if (!pressed)
            draw.Raised(face, 1, palette.color(QPalette::Light), palette.color(QPalette::Dark));
        draw.Arrow(face.translated(pressed ? 1 : 0, pressed ? 1 : 0), direction,
                   palette.color(enabled ? QPalette::Current : QPalette::Disabled, QPalette::ButtonText));
    };
    const bool enabled = spin->state & State_Enabled;
    button(SC_SpinBoxUp, ArrowDirection::Up, enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled));
    button(SC_SpinBoxDown, ArrowDirection::Down,
           enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled));
}

void Win31Style::DrawGroupBox(const QStyleOptionGroupBox* group, QPainter* painter, const QWidget* widget) const
{
    // The caption stands on the top line, which it interrupts.
    const QRect caption = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(*group);
    frame.rect = subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget);
    painter->save();
    painter->setClipRegion(QRegion(group->rect) - caption);
    drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    painter->restore();
    if (!group->text.isEmpty())
        drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, group->palette,
                     group->state & State_Enabled, group->text, QPalette::WindowText);
}

QRect Win31Style::ScrollBarArea(const QStyleOptionSlider* bar, const QWidget* widget)
{
    // A list box's bar lies on the list's one-pixel outline, as on Windows 3.1, so that the
    // outline is not drawn twice: its three outer edges lie one pixel outside the widget.
    const QWidget* container = widget ? widget->parentWidget() : nullptr;
    if (!container || !qobject_cast<const QAbstractItemView*>(container->parentWidget()))
        return bar->rect;
    return bar->orientation == Qt::Horizontal ? bar->rect.adjusted(-1, 0, 1, 1) : bar->rect.adjusted(0, -1, 1, 1);
}

QRect Win31Style::ScrollBarRect(const QStyleOptionSlider* bar, SubControl sub, const QWidget* widget) const
{
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect r = ScrollBarArea(bar, widget);
    const int length = horizontal ? r.width() : r.height();
    const int thick = horizontal ? r.height() : r.width();
    const int button = std::min(thick, length / 2);
    // The thumb moves between the arrow boxes' inner lines, which it covers at either end.
    const int groove = length - 2 * button + 2;
    // The thumb is a square of the bar's width, as on Windows 3.1, and gone when there is nothing to scroll.
    const int thumb = bar->maximum > bar->minimum ? std::min(thick, groove) : 0;
    const int thumbStart = button - 1 + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                                groove - thumb, bar->upsideDown);
    const auto span = [&](int start, int size) {
        return horizontal ? QRect(r.left() + start, r.top(), size, thick) : QRect(r.left(), r.top() + start, thick, size);
    };
    switch (sub) {
    case SC_ScrollBarSubLine:
        return span(0, button);
    case SC_ScrollBarAddLine:
        return span(length - button, button);
    case SC_ScrollBarGroove:
        return span(button - 1, groove);
    case SC_ScrollBarSlider:
        return span(thumbStart, thumb);
    case SC_ScrollBarSubPage:
        return span(button, thumbStart - button);
    case SC_ScrollBarAddPage:
        return span(thumbStart + thumb, length - button - thumbStart - thumb);
    default:
        return {};
    }
}

QRect Win31Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                 const QWidget* widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option))
            return ScrollBarRect(bar, sub, widget);
    }
    if (control == CC_ComboBox && (sub == SC_ComboBoxArrow || sub == SC_ComboBoxEditField)) {
        const QRect r = option->rect;
        const int width = std::min(kScrollBarExtent, r.width() / 2);
        if (sub == SC_ComboBoxArrow)
            return QRect(r.right() - width + 1, r.top(), width, r.height());
        return QRect(r.left() + 3, r.top() + 3, r.width() - width - 6, r.height() - 6);
    }
    if (control == CC_SpinBox) {
        const QRect r = option->rect;
        const int top = r.height() / 2;
        switch (sub) {
        case SC_SpinBoxUp:
            return QRect(r.right() - kSpinButtonWidth + 1, r.top(), kSpinButtonWidth, top + 1);
        case SC_SpinBoxDown:
            return QRect(r.right() - kSpinButtonWidth + 1, r.top() + top, kSpinButtonWidth, r.height() - top);
        case SC_SpinBoxEditField:
            return QRect(r.left() + 2, r.top() + 2, r.width() - kSpinButtonWidth - 3, r.height() - 4);
        case SC_SpinBoxFrame:
            return r;
        default:
            break;
        }
    }
    if (control == CC_GroupBox && !(option->subControls & SC_GroupBoxCheckBox)) {
        if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            const QRect r = group->rect;
            const int height = group->fontMetrics.height();
            switch (sub) {
            case SC_GroupBoxFrame:
                return r.adjusted(0, height / 2, 0, 0);
            case SC_GroupBoxLabel: {
                // Where the caption begins on the top line, and the gap either side of it.
                constexpr int kGroupCaptionLeft = 4;
                constexpr int kGroupCaptionGap = 2;
                if (group->text.isEmpty())
                    return {};
                const int width = group->fontMetrics.boundingRect(QRect(), Qt::TextShowMnemonic, group->text).width();
                return QRect(r.left() + kGroupCaptionLeft, r.top(), width + 2 * kGroupCaptionGap, height);
            }
            case SC_GroupBoxContents:
                return r.adjusted(2, height, -2, -2);
            default:
                break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QRect Win31Style::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (element == SE_PushButtonFocusRect) {
        // Around the label's text, moved with it when the button is pressed.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button && !button->text.isEmpty()) {
            QRect text = button->fontMetrics.boundingRect(button->rect, Qt::AlignCenter | Qt::TextShowMnemonic,
                                                          button->text);
            // A label with a picture: the picture stands left of the text, 4 pixels apart, both centred.
            if (!button->icon.isNull()) {
                const QSize label(button->iconSize.width() + 4 + text.width(),
                                  std::max(button->iconSize.height(), text.height()));
                text = QRect(button->rect.center() - QPoint(label.width() / 2, label.height() / 2), label);
            }
            text = text.adjusted(-2, -1, 2, 1).intersected(button->rect.adjusted(3, 3, -3, -3));
            if (button->state & (State_Sunken | State_On))
                text.translate(1, 1);
            return text;
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

int Win31Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return kCheckBoxSize;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return kRadioSize;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 1;
    case PM_ButtonDefaultIndicator:
        return 0;
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
        return kScrollBarExtent;
    case PM_DefaultFrameWidth:
        if (qobject_cast<const QAbstractItemView*>(widget))
            return 1;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int Win31Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    switch (hint) {
    // The list drops down under the field as a list box, not as a menu over it.
    case SH_ComboBox_Popup:
        return 0;
    case SH_ScrollBar_Transient:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace vcl
